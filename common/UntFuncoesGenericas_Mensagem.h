#pragma once
// The message dialog and the activity log.
#include <QString>

#include "platform/KvCor.h"

class QWidget;
class TDataSet;

// Shows a notice or question and returns the answer, "SIM" or "NAO". With a
// CampoFoco the control takes the focus afterwards and, unless Tipo is exactly
// "?", the calling handler ends silently (EAbort).
QString MostraMensagem(const QString& Texto, const QString& Titulo, const QString& Tipo, int Linhas,
                       TColor CorFonte, int Tempo, int Largura, QWidget* CampoFoco = nullptr,
                       bool GravaNoLog = false, QWidget* ControleFrente = nullptr,
                       TDataSet* Consulta = nullptr, int Topo = 0,
                       const QString& Padrao = QStringLiteral("SIM"));

// Appends one row to the activity log of the current month.
void GravaLog(const QString& Operacao, const QString& Detalhe, const QString& Usuario = QString());
