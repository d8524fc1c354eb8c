// The edition-coloured buttons. The page that builds a button owns its loading state and
// sets it with setLoading().
#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

class QLabel;

namespace wf {

class IconView;
class Spinner;

class BrandElevatedButton : public QAbstractButton {
  Q_OBJECT
 public:
  using Action = std::function<void()>;
  // The least height of a button: a finger's tap.
  static constexpr int kLeastHeight = 40;
  struct Options {
    bool isLoading = false;
    std::optional<QColor> backgroundColour{};  // the edition's primary 500 when none
    std::optional<QColor> foregroundColour{};  // white when none
    QString icon{};                            // a Material glyph name
    std::optional<QSize> size{};               // a fixed size
    // This size where the column is as wide, else as wide as the column (its height stays).
    std::optional<QSize> upTo{};
  };

  BrandElevatedButton(const QString& label, Action onPressed, QWidget* parent = nullptr);
  BrandElevatedButton(const QString& label, Action onPressed, const Options& options, QWidget* parent = nullptr);
  // On the edition's accent 500 colour.
  static BrandElevatedButton* accent(const QString& label, Action onPressed, bool isLoading = false,
                                     std::optional<QSize> size = {}, QWidget* parent = nullptr);
  // "Cancel" on grey 400 in black.
  static BrandElevatedButton* dark(Action onPressed, QWidget* parent = nullptr);

  QString label() const;
  void setOnPressed(Action onPressed);
  // While loading the button ignores presses and shows a spinner before its label.
  void setLoading(bool loading);
  bool isLoading() const { return loading_; }
  QColor backgroundColour() const { return background_; }
  QColor foregroundColour() const { return foreground_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void refresh();
  bool usable() const { return !loading_ && onPressed_ != nullptr; }
  Action onPressed_;
  bool loading_ = false;
  std::optional<QSize> upTo_;
  QColor background_, foreground_;
  QWidget* spinnerBox_;
  Spinner* spinner_;
  IconView* icon_ = nullptr;
  QLabel* label_;
};

class BrandOutlinedButton : public QAbstractButton {
  Q_OBJECT
 public:
  BrandOutlinedButton(const QString& label, std::function<void()> onPressed, std::optional<QSize> size = {},
                      QWidget* parent = nullptr);
  QString label() const;
  // The fill the button lies on, when it is not white: the label takes the shade that reads on it.
  void setBackdrop(const QColor& under);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void()> onPressed_;
  QLabel* label_;
};

}  // namespace wf
