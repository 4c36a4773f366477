#pragma once
// How many attributes the elements of an XML text carry, read in one pass over
// its markup without parsing it. XML parsers check each attribute of an element
// against the ones before it, so an element with a great many (a file from
// outside with 200,000) holds them for minutes: such a text is refused before
// any parser sees it. A fiscal document's element carries a handful.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace kv {

constexpr int AtributosMaximosXml = 64;

// Empty when no element of the text carries more than Maximo attributes (the
// namespace declarations count); otherwise the refusal in Portuguese, naming
// the first element that does, its line and its count. The bytes are UTF-8 or
// another encoding that writes the markup in ASCII; a text in UTF-16 or UTF-32
// (told by its byte order mark) is read as such.
QString ExcessoDeAtributosXml(const QByteArray& Xml, int Maximo = AtributosMaximosXml);
QString ExcessoDeAtributosXml(QStringView Xml, int Maximo = AtributosMaximosXml);

// The same for an HTML page (the HTML parser checks its attributes the same
// way), whose attributes need no value ("<input checked>") and whose scripts
// and styles are text: every attribute name of a start tag counts.
QString ExcessoDeAtributosHtml(const QByteArray& Html, int Maximo = AtributosMaximosXml);

}  // namespace kv
