#pragma once

#include "wire/amf/AmfValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

/// JSON views of AMF values, for tools and captured-exchange fixtures.
///
/// Member order is kept both ways, and a number keeps its AMF type: an integer prints as `42`,
/// a double as `42.0`. Typed objects carry their alias as a leading "_class" member; an array
/// with an associative part prints as {"_assoc": {...}, "_dense": [...]}.
namespace Amf {

QByteArray toJson(const AmfValue &value, bool indented = true);

/// Integer literals in the AMF3 integer range become integers, other numbers doubles;
/// objects become anonymous dynamic objects, or typed sealed ones when they name a "_class".
std::optional<AmfValue> fromJson(QByteArrayView json, QString *error = nullptr);

} // namespace Amf
