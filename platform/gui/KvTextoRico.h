#pragma once
// The formatted documents the program keeps in a text column, as RTF: fonts,
// sizes, bold, italic, underline, text colours, paragraph alignment and indents,
// tabs, line breaks and embedded pictures (PNG or JPEG data written inside the
// document). A column that holds anything else is plain text of an earlier
// version and is shown as it is.
#include <QString>

class QTextDocument;

namespace kv {

// The document as RTF; an empty document gives an empty text.
QString DocumentoParaRtf(const QTextDocument& Documento);
// Whether the text is an RTF document (it starts with "{\rtf").
bool EhRtf(const QString& Texto);
// Fills the document from the column's text: RTF is read (what it does not know
// is left out, never run or fetched), anything else is plain text.
void CarregaTextoRico(QTextDocument& Documento, const QString& Texto);

}  // namespace kv
