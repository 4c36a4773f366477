#pragma once
// Openers of the dialogs of other subsystems that routines without widgets call:
// the company chooser (the chosen company comes back in Escolhida), the price
// chooser and the supervisor release. Each subsystem installs its own; until then
// the chooser leaves Escolhida as it was, the price chooser chooses nothing ("0")
// and the release is refused.
#include <QString>
#include <functional>
#include <optional>

#include "app/core/SessaoCaixa.h"

using AberturaEscolheEmpresa = std::function<void(const QString&, const QString&, const QString&, const QString&,
                                                  const QString&, QString& Escolhida)>;
// The price chooser gives back the chosen price (PrecoVendaEscolhido), none when
// nothing was chosen.
using AberturaEscolhePreco = std::function<std::optional<double>(const QString& Recno, const QString& Tipo)>;
using AberturaLiberacao = std::function<bool(const QString& Titulo, const QString& Direito, const QString& Mensagem,
                                             quint8 Flag, int Cor, double Valor, const QString& Detalhe)>;
// The release opener that also gets the session the asking routine works in (its
// user asks, its connections are read); null when the routine has none (the
// program's login and connections).
using AberturaLiberacaoSessao =
    std::function<bool(const SessaoCaixa* Sessao, const QString& Titulo, const QString& Direito,
                       const QString& Mensagem, quint8 Flag, int Cor, double Valor, const QString& Detalhe)>;
// The same opener that also gives back who released: on a release it writes the
// login of the releasing user into Liberador (never null).
using AberturaLiberacaoLiberador = std::function<bool(const SessaoCaixa* Sessao, const QString& Titulo,
                                                      const QString& Direito, const QString& Mensagem, quint8 Flag,
                                                      int Cor, double Valor, const QString& Detalhe,
                                                      QString* Liberador)>;
void DefineEscolheEmpresa(AberturaEscolheEmpresa a);
void DefineEscolhePreco(AberturaEscolhePreco a);
// The till's product list over a company limited by an extra condition, opened
// by registers below the till's screens: the code of the product picked, empty
// when none (installed by the till's screens).
using AberturaListaProdutos = std::function<QString(const QString& Empresa, const QString& Condicao)>;
void DefineListaProdutos(AberturaListaProdutos a);
QString EscolheProdutoNaLista(const QString& Empresa, const QString& Condicao);
// Installs the release opener (one for both forms: the last installed serves). Only
// the opener with Liberador names the releaser.
void DefineLiberacaoSupervisor(AberturaLiberacao a);
void DefineLiberacaoSupervisorSessao(AberturaLiberacaoSessao a);
void DefineLiberacaoSupervisorSessao(AberturaLiberacaoLiberador a);
void EscolheEmpresa(const QString& A, const QString& B, const QString& C, const QString& D, const QString& E,
                    QString& Escolhida);
std::optional<double> EscolhePreco(const QString& Recno, const QString& Tipo);
// The supervisor release asked by a routine of a session (the till's road), and
// by one without (the program's login and connections). When Liberador is given
// it receives the login of the user who released (empty when refused or when the
// opener does not name him).
bool LiberacaoSupervisor(const SessaoCaixa& Sessao, const QString& Titulo, const QString& Direito,
                         const QString& Mensagem, quint8 Flag, int Cor, double Valor, const QString& Detalhe,
                         QString* Liberador = nullptr);
bool LiberacaoSupervisor(const QString& Titulo, const QString& Direito, const QString& Mensagem, quint8 Flag, int Cor,
                         double Valor, const QString& Detalhe, QString* Liberador = nullptr);

// Fetches a file the program misses from the update server: CaminhoRemoto
// ("/public/x/y.ini") into Pasta + Arquivo, without asking and only when
// downloads are on and the server publishes it with a known hash (installed by
// the screens; until then nothing is fetched). True when the file is there at
// the end.
using AberturaBaixaArquivo =
    std::function<bool(const QString& Pasta, const QString& CaminhoRemoto, const QString& Arquivo)>;
void DefineBaixaArquivoDoServidor(AberturaBaixaArquivo a);
bool BaixaArquivoDoServidor(const QString& Pasta, const QString& CaminhoRemoto, const QString& Arquivo);
