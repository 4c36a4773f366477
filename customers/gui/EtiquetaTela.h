#pragma once
// The registers' mailing-label run on screen: the workstation's label set-up
// read (refused with a notice when its column count cannot be used) and the
// label rows written to the workstation's work table and previewed through the
// label report.
#include <QList>
#include <functional>
#include <QStringList>

#include "customers/MalaDirRegras.h"

class QWidget;

// False, after the notice, when the set-up's column count is outside 1 to 6.
bool LeConfigEtiquetaTela(ConfigEtiqueta& Config);
void ImprimeEtiquetasTela(QWidget* Pai, const QList<QStringList>& Linhas, const ConfigEtiqueta& Config);

// The workstation's label page setup, which the maintenance windows install;
// the registers' "Configurar" button opens it and stays disabled without it.
void DefineConfiguracaoEtiqueta(std::function<void()> Abertura);
bool TemConfiguracaoEtiqueta();
void AbreConfiguracaoEtiquetaRegistro();
