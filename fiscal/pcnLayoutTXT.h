#pragma once
// The NF-e TXT layout: the record templates, one set per layout version, with which
// the XML generator renders a pipe-separated TXT of a document while writing its XML
// (TXT capture). Each template is "<group ID>", blanks aligning the record key, the
// key and, per field, "|" + the field's tag name + "¨"; all in upper case, each
// followed by a line feed and a carriage return.
#include <QString>
#include <QStringList>

// The layout text of a version ("1.10", "2.00", "3.10", "4.00"); empty for any other.
QString LayoutTXTNFe(const QString& versao);
// The same split into lines as the generator's LayoutArquivoTXT takes them.
QStringList LinhasLayoutTXTNFe(const QString& versao);
