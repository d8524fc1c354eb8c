// The contact list of the contact page: web site, e-mail, phone, Facebook and chat, plus
// Instagram and Twitter where the edition has them. Each entry opens with its value shown.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace wf {

class PartnerParams;

struct Contact {
  QString label;
  QString value;
  QString icon;  // a Material glyph name
  std::function<void()> action;
};

class ContactUsSlab : public QWidget {
  Q_OBJECT
 public:
  explicit ContactUsSlab(Contact contact, QWidget* parent = nullptr);
  bool isExpanded() const { return expanded_; }
  const Contact& contact() const { return contact_; }
  QWidget* header() const { return header_; }
  QWidget* valueLabel() const { return value_; }
  QWidget* copyButton() const { return copy_; }

 private:
  void refresh();
  Contact contact_;
  bool expanded_ = true;
  QWidget* header_;
  QLabel* arrow_;
  QWidget* details_;
  QWidget* value_;
  QWidget* copy_;
};

class ContactUsFragment : public QWidget {
  Q_OBJECT
 public:
  explicit ContactUsFragment(const PartnerParams& partnerParams, QWidget* parent = nullptr);
  static std::vector<Contact> getContacts(const PartnerParams& partnerParams);
  QList<ContactUsSlab*> slabs() const;
};

// The contact card at the end of the mobile home: phone and e-mail, each with a copy button.
class ContactDetails : public QWidget {
  Q_OBJECT
 public:
  explicit ContactDetails(std::optional<QString> title = std::nullopt, QWidget* parent = nullptr);
};

}  // namespace wf
