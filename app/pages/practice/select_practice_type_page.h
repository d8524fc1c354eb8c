// The practice hub: practice by topic, by year and by class, each on a slab with a button.
#pragma once

#include "layout/platform_layout.h"

#include <functional>

class QBoxLayout;

namespace wf {

class MasonryLayout;

class SelectPracticeTypePage : public PlatformLayout {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Practice Type");
  static inline const QString kByTopic = QStringLiteral("Practice by Topic");
  static inline const QString kByYear = QStringLiteral("Practice by Year");
  static inline const QString kByClass = QStringLiteral("Practice by Class");

  explicit SelectPracticeTypePage(QWidget* parent = nullptr);

  // The columns of the slab grid now: 1 below 600, else 2.
  int columns() const;
  QList<QWidget*> slabs() const { return slabs_; }

  static void practiceByTopic();
  static void practiceByYear();
  static void practiceByClass(QWidget* context);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* slab(const QColor& colour, const QString& icon, const QString& description, const QString& title,
                std::function<void(QWidget*)> action);
  void placeSlabs();

  QWidget* grid_;
  MasonryLayout* masonry_ = nullptr;
  QList<QWidget*> slabs_;
};

}  // namespace wf
