#pragma once
// The SAT device's management functions as the SAT window shows them: the
// operational status in seventeen lines, which answers of an activation-code
// change mean the code was changed, the certificate file's text, and the XML
// documents the window shows (each also written to a file of the program folder).
#include <QString>

#include "fiscal/sat/KvSATClass.h"

QString TextoStatusOperacionalSat(const TKvSATStatus& s);
// The published answer for a changed code is 18000; 1800 is kept for devices that
// answer it.
bool CodigoAtivacaoTrocado(int codigoDeRetorno);

// The text of the certificate file to communicate: its lines joined by CR LF.
// Empty, with the reason, when the file cannot be read or is larger than
// TamanhoMaximoCertificadoSat.
constexpr qint64 TamanhoMaximoCertificadoSat = qint64(1) << 20;
QString TextoCertificadoSat(const QString& Arquivo, QString* Erro = nullptr);
// Writes an XML shown by the window to "<Nome>-temp.xml" in the program folder (the
// executable's folder may be read-only), replacing it; its path. Raises when the
// file cannot be written.
QString GravaXmlTemporarioSat(const QString& Nome, const QString& Xml);
// The XML indented for reading (as it is when it does not parse).
QString XmlLegivelSat(const QString& Xml);
