// The five frequent questions of the contact page; each opens to its answer on a tap.
#pragma once

#include <QWidget>

#include <vector>

class QLabel;

namespace wf {

struct Faq {
  QString question;
  QString answer;
};

class FaqSlab : public QWidget {
  Q_OBJECT
 public:
  explicit FaqSlab(Faq faq, QWidget* parent = nullptr);
  bool isExpanded() const { return expanded_; }
  QWidget* header() const { return header_; }
  QLabel* answerLabel() const { return answer_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  Faq faq_;
  bool expanded_ = false;
  QWidget* header_;
  QLabel* arrow_;
  QWidget* divider_;
  QLabel* answer_;
};

class FaqFragment : public QWidget {
  Q_OBJECT
 public:
  explicit FaqFragment(QWidget* parent = nullptr);
  // The entries for an app name and an edition display name.
  static std::vector<Faq> getFaqs(const QString& appName, const QString& editionName);
  static std::vector<Faq> getFaqs();
  QList<FaqSlab*> slabs() const;
};

}  // namespace wf
