// The partner edition of the build: its name, logo, contact data, links, partner code, feature
// flags and colours. One edition object per run, chosen by the selection key that the entry
// point writes before anything reads the parameters.
#pragma once

#include <QColor>
#include <QString>

#include <memory>

namespace wf {

class PartnerParams {
 public:
  virtual ~PartnerParams() = default;

  // The selection key ("wrenfield" in this build); read once, by the first call of instance().
  static void setPartner(const QString& key);
  static QString partner();
  static const PartnerParams& instance();
  // A fresh edition object for a key, by the same rules as instance() (tests and tools).
  static std::unique_ptr<PartnerParams> create(const QString& key);

  virtual QString logo() const = 0;
  virtual QString name() const = 0;
  virtual QString partnerCode() const = 0;
  virtual QString phone() const = 0;
  virtual QString email() const = 0;
  virtual QString website() const = 0;
  virtual QString privacyPolicyUrl() const = 0;
  virtual QString facebookUrl() const = 0;
  virtual QString instagramUrl() const { return QString(""); }
  virtual QString twitterUrl() const { return QString(""); }
  virtual QString tiktokUrl() const { return QString(""); }
  virtual QString syllabusUrl() const;
  virtual bool hasForum() const { return false; }
  virtual bool hasTutor() const { return false; }

  virtual QColor primary50() const = 0;
  virtual QColor primary100() const = 0;
  virtual QColor primary200() const = 0;
  virtual QColor primary300() const = 0;
  virtual QColor primary400() const = 0;
  virtual QColor primary500() const = 0;
  virtual QColor primary600() const = 0;
  virtual QColor primary700() const = 0;
  virtual QColor primary800() const = 0;
  virtual QColor primary900() const = 0;
  virtual QColor tertiary() const = 0;
  virtual QColor tertiaryLight() const = 0;
  virtual QColor accent50() const = 0;
  virtual QColor accent100() const = 0;
  virtual QColor accent200() const = 0;
  virtual QColor accent300() const = 0;
  virtual QColor accent400() const = 0;
  virtual QColor accent500() const = 0;
  virtual QColor accent600() const = 0;
  virtual QColor accent700() const = 0;
  virtual QColor accent800() const = 0;

  // The window title: the app name, " UTME 2025".
  QString title() const;
  // A placeholder address for a user who skips their details: ten digits from 1000000000 to
  // 1899999999, "@" and the web site's host without its first "www.".
  QString generateEmail() const;
};

// The 21 colours of an edition, in the order of the getters.
struct EditionColours {
  QRgb primary[10];
  QRgb tertiary, tertiaryLight;
  QRgb accent[9];
};

// An edition whose values are fixed when it is made; the five editions derive from it.
class FixedPartnerParams : public PartnerParams {
 public:
  struct Values {
    QString logo, name, partnerCode, phone, email, website, privacyPolicyUrl, facebookUrl;
    QString instagramUrl, twitterUrl, tiktokUrl, syllabusUrl;  // empty syllabus: the default
    bool hasForum = false, hasTutor = false;
    EditionColours colours;
  };
  explicit FixedPartnerParams(Values values) : v_(std::move(values)) {}

  QString logo() const override { return v_.logo; }
  QString name() const override { return v_.name; }
  QString partnerCode() const override { return v_.partnerCode; }
  QString phone() const override { return v_.phone; }
  QString email() const override { return v_.email; }
  QString website() const override { return v_.website; }
  QString privacyPolicyUrl() const override { return v_.privacyPolicyUrl; }
  QString facebookUrl() const override { return v_.facebookUrl; }
  QString instagramUrl() const override { return v_.instagramUrl; }
  QString twitterUrl() const override { return v_.twitterUrl; }
  QString tiktokUrl() const override { return v_.tiktokUrl; }
  QString syllabusUrl() const override {
    return v_.syllabusUrl.isEmpty() ? PartnerParams::syllabusUrl() : v_.syllabusUrl;
  }
  bool hasForum() const override { return v_.hasForum; }
  bool hasTutor() const override { return v_.hasTutor; }

  QColor primary50() const override { return QColor::fromRgba(v_.colours.primary[0]); }
  QColor primary100() const override { return QColor::fromRgba(v_.colours.primary[1]); }
  QColor primary200() const override { return QColor::fromRgba(v_.colours.primary[2]); }
  QColor primary300() const override { return QColor::fromRgba(v_.colours.primary[3]); }
  QColor primary400() const override { return QColor::fromRgba(v_.colours.primary[4]); }
  QColor primary500() const override { return QColor::fromRgba(v_.colours.primary[5]); }
  QColor primary600() const override { return QColor::fromRgba(v_.colours.primary[6]); }
  QColor primary700() const override { return QColor::fromRgba(v_.colours.primary[7]); }
  QColor primary800() const override { return QColor::fromRgba(v_.colours.primary[8]); }
  QColor primary900() const override { return QColor::fromRgba(v_.colours.primary[9]); }
  QColor tertiary() const override { return QColor::fromRgba(v_.colours.tertiary); }
  QColor tertiaryLight() const override { return QColor::fromRgba(v_.colours.tertiaryLight); }
  QColor accent50() const override { return QColor::fromRgba(v_.colours.accent[0]); }
  QColor accent100() const override { return QColor::fromRgba(v_.colours.accent[1]); }
  QColor accent200() const override { return QColor::fromRgba(v_.colours.accent[2]); }
  QColor accent300() const override { return QColor::fromRgba(v_.colours.accent[3]); }
  QColor accent400() const override { return QColor::fromRgba(v_.colours.accent[4]); }
  QColor accent500() const override { return QColor::fromRgba(v_.colours.accent[5]); }
  QColor accent600() const override { return QColor::fromRgba(v_.colours.accent[6]); }
  QColor accent700() const override { return QColor::fromRgba(v_.colours.accent[7]); }
  QColor accent800() const override { return QColor::fromRgba(v_.colours.accent[8]); }

 private:
  Values v_;
};

class BrindlemoorParams : public FixedPartnerParams {
 public:
  BrindlemoorParams();
};
class QorParams : public FixedPartnerParams {
 public:
  QorParams();
};
class TamsfordParams : public FixedPartnerParams {
 public:
  TamsfordParams();
};
class OrrinvaleParams : public FixedPartnerParams {
 public:
  OrrinvaleParams();
};
class DunmereParams : public FixedPartnerParams {
 public:
  DunmereParams();
};

}  // namespace wf
