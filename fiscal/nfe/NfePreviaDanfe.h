#pragma once
// The DANFE of a note's XML shown in the program's report preview: the purchase
// entry's file and the recipient manifest's stored row.
#include <QString>

class QObject;

namespace nfetela {

// The note (XML text) loaded and its DANFE handed to the report preview over
// Formulario, with the decimal places of quantity and unit value the company's
// settings give (Empresa empty: four of each). False, with the reason in Erro,
// when the text holds no note.
bool PreviaDanfeXml(const QString& Xml, QObject* Formulario, QString* Erro = nullptr,
                    const QString& Empresa = QString());

}  // namespace nfetela
