#pragma once
// Openers of the dialogs of other subsystems that routines without widgets call:
// the company chooser (the chosen company comes back in Escolhida), the price
// chooser and the supervisor release. Each subsystem installs its own; until then
// the chooser leaves Escolhida as it was, the price chooser does nothing and the
// release is refused.
#include <QString>
#include <functional>

using AberturaEscolheEmpresa = std::function<void(const QString&, const QString&, const QString&, const QString&,
                                                  const QString&, QString& Escolhida)>;
using AberturaEscolhePreco = std::function<void(const QString& Recno, const QString& Tipo)>;
using AberturaLiberacao = std::function<bool(const QString& Titulo, const QString& Direito, const QString& Mensagem,
                                             quint8 Flag, int Cor, double Valor, const QString& Detalhe)>;
void DefineEscolheEmpresa(AberturaEscolheEmpresa a);
void DefineEscolhePreco(AberturaEscolhePreco a);
void DefineLiberacaoSupervisor(AberturaLiberacao a);
void EscolheEmpresa(const QString& A, const QString& B, const QString& C, const QString& D, const QString& E,
                    QString& Escolhida);
void EscolhePreco(const QString& Recno, const QString& Tipo);
bool LiberacaoSupervisor(const QString& Titulo, const QString& Direito, const QString& Mensagem, quint8 Flag, int Cor,
                         double Valor, const QString& Detalhe);
