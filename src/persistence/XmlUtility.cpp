#include "src/persistence/XmlUtility.h"

namespace {

XmlWriterSettings MakeSettings(bool indent) {
    XmlWriterSettings s;
    s.writeByteOrderMark = true;
    s.omitXmlDeclaration = true;
    s.newLineOnAttributes = true;
    s.indentChars.assign(1, '\t');  // GCC 12 warns falsely (-Wrestrict) on assigning a one-character literal
    s.indent = indent;
    return s;
}

}  // namespace

const XmlWriterSettings XmlUtility::XML_SETTINGS_COMPACT = MakeSettings(false);
const XmlWriterSettings XmlUtility::XML_SETTINGS_INDENTED = MakeSettings(true);
