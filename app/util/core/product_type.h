// The product's fixed values; one shared instance.
#pragma once

#include <QString>
#include <vector>

namespace wf {

// Values are read through instance(), as the constructor is private. The const members also rule
// out assignment, so they stay as first built.
class ProductType {
 public:
  static const ProductType& instance();

  int maxSubjectSelection() const { return _maxSubjectSelection; }
  const QString examBody = QStringLiteral("UTME");
  const QString mainContentFolder = QStringLiteral("main");
  const QString literatureContentFolder = QStringLiteral("literature");
  const int literatureContentId = 5;
  // Braces make a list holding the id 1, not a list of length one.
  const std::vector<int> preselectedCourseIds{1};

 private:
  ProductType() = default;
  const int _maxSubjectSelection = 4;
};

}  // namespace wf
