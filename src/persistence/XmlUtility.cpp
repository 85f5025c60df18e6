#include "src/persistence/XmlUtility.h"

namespace {

XmlWriterSettings MakeSettings(bool indent) {
    XmlWriterSettings s;
    s.writeByteOrderMark = true;
    s.omitXmlDeclaration = true;
    s.newLineOnAttributes = true;
    s.indentChars = "\t";
    s.indent = indent;
    return s;
}

}  // namespace

const XmlWriterSettings XmlUtility::XML_SETTINGS_COMPACT = MakeSettings(false);
const XmlWriterSettings XmlUtility::XML_SETTINGS_INDENTED = MakeSettings(true);
