/*
 * Turns each column into a JSON value chosen by its QVariant type, so that whole numbers,
 * fractions and flags stay distinct for the row readers; a type without its own case becomes text.
 */
#include "dto/exam/row_json.h"

namespace wf {

Json rowToJson(const QVariantMap& row) {
  Json out = Json::object();
  for (auto it = row.cbegin(); it != row.cend(); ++it) {
    const QVariant& v = it.value();
    Json& slot = out[it.key().toStdString()];
    // Tested before the type, since a null of type Int would otherwise become 0.
    if (v.isNull()) {
      slot = nullptr;
      continue;
    }
    switch (v.metaType().id()) {
      case QMetaType::Bool: slot = v.toBool(); break;
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::Long:
      case QMetaType::LongLong: slot = v.toLongLong(); break;
      case QMetaType::ULong:
      case QMetaType::ULongLong: slot = v.toULongLong(); break;
      case QMetaType::Float:
      case QMetaType::Double: slot = v.toDouble(); break;
      case QMetaType::QByteArray: slot = v.toByteArray().toStdString(); break;
      default: slot = v.toString().toStdString(); break;
    }
  }
  return out;
}

}  // namespace wf
