#pragma once
// The accounts screen's keyboard without widgets: which button an
// Alt letter acts as on each panel, the navigation keys the history protection
// lets through, the lookups F3 to F6 open by field and counterparty label, and
// the company check after a counterparty is chosen, and what Enter and Esc do
// where they are typed.
#include <QString>
#include <QStringList>

#include "db/UntFuncoesSql_Lancamento.h"

struct SessaoFinanceiro;

// Where an Alt letter is read.
enum class PainelTeclado { Lista, Filtro, Distribuir };
// The button an Alt letter acts as on that panel ("" when none). On the list:
// B boletos (its hint names Alt+B), C, E, F, H, K, L, M, N, P, R, S, U, V, X, Z;
// in the filter panel C, F, L, P (print) and W (preview); in the distribution
// panel E, L, S (save) and D (execute), as the panel's hints say.
QString BotaoDoAtalho(PainelTeclado Painel, int Letra);

// The keys the history protection lets through (page, arrows, home/end, the
// lock keys...): the original's list "#12,#19,#20,#33..#40,#144,#145".
bool TeclaDeNavegacao(int CodigoVirtual);

// The counterparty family a customer column's label names.
enum class GrupoCliente { Fornecedor, Cliente, Revenda, Outro };
GrupoCliente GrupoDoRotulo(const QString& Rotulo);

// A lookup window: table and database, the column searched and copied, the
// filter (its values bound), the window's size parameters, title and extra
// columns, and after it the company check of that counterparty ("" none).
struct ConsultaTeclado {
  bool Existe = false;
  bool CentroCliente = false;  // F3 on a receivable's customer: the customer account centre
  QString Tabela, Banco, Coluna, Copia, Filtro;
  ParametrosSql Parametros;
  int Largura1 = 0, Largura2 = 0, Largura3 = 0, Base = 0;
  QString Titulo, Extra1, Extra2;
  QString Direito;
  QString Verifica;  // "funcionário", "cliente", "fornecedor" or ""
};
// The list grid: Tecla F3..F6 (VK codes), the selected field, the customer
// label, the entry's company; the session names the workstation's table of
// visible companies.
ConsultaTeclado ConsultaDaLista(const SessaoFinanceiro& S, int Tecla, const QString& Campo, const QString& Rotulo,
                                const QString& EmpresaLancamento);
// F3 in the detail panel: the result centres ("CustoPrincipal") and the account
// plan ("CustoSecundario") of the list's context (its letter, Contexto, or "A"
// for both), the plan narrowed to the pairs of the entry's centre when that centre
// has pairs; so the list offers only what the save accepts. None for another field.
ConsultaTeclado ConsultaDoDetalhe(const QString& Campo, const QString& Contexto, const QString& Centro);
// The distribution panel's grid (F3, F4 and F5; no company check).
ConsultaTeclado ConsultaDaDistribuicao(const SessaoFinanceiro& S, int Tecla, const QString& Campo,
                                       const QString& Rotulo);

// The company of the counterparty Nome of a register (Tabela searched by
// Coluna: "vendedor"/"nome", "cliente"/"fantasia", "fornec"/"fantasia"), empty
// when none holds the name or its row names none. Names repeat across the
// companies of a group (two shops' employees "ANA"): a row of the entry's
// company EmpresaLancamento comes first, else the first row entered.
QString EmpresaDaContraparte(TZConnection* Rede, const QString& Tabela, const QString& Coluna, const QString& Nome,
                             const QString& EmpresaLancamento);

// The company check after choosing Nome of that kind: the counterparty's
// company (its row's, else the workstation's). Empty Pergunta: the entry takes
// Empresa silently when its own is empty (Troca) or keeps its own (equal).
struct ChecagemEmpresa {
  QString Empresa;   // the counterparty's company
  bool Troca = false;     // put Empresa into the entry without asking
  QString Pergunta;  // ask (title "Responda-me", kind "?"); "SIM" puts Empresa into the entry
};
ChecagemEmpresa ChecaEmpresaContraparte(const SessaoFinanceiro& S, const QString& Tipo, const QString& Nome,
                                        const QString& EmpresaLancamento);

// Where Enter is typed: the difference panel's due date, a grid (with its
// column), the entry's launch kind or cheque number, the apportionment's
// history, a control that keeps its own Enter (a push button presses, the print
// panel's list prints), anywhere else.
enum class LugarDoEnter { DataDiferenca, GradeLista, GradeDistribuir, Lancamento, Cheque, HistoricoDistribuir, Proprio, Outro };
enum class AcaoDoEnter {
  DoControle,           // the control's own
  SigaDiferenca,        // post the difference
  ProximaColuna,        // the grid's next column
  Grava,                // save the entry, back to the list's second column
  NovaLinhaDistribuir,  // post the scratch row and start the next one (leaving the cheque number)
  ProximoControle       // the next control in tab order
};
// UltimaColuna: the grid's selected column is its last; LancamentoLiberado:
// the launch kind can be edited (otherwise the cheque number ends the entry);
// NChequeVisivel: the distribution panel shows the cheque number (hidden while
// apportioning, when the history ends the row).
AcaoDoEnter EnterNaTela(LugarDoEnter Lugar, bool UltimaColuna, bool LancamentoLiberado, bool NChequeVisivel);

// Esc: PainelAberto is the distribution or filter panel; EditandoNaLista an
// edit pending in the list with the focus in its grid (the grid undoes it).
enum class AcaoDoEsc { FechaPaineis, DaGrade, FechaTela, VoltaALista };
AcaoDoEsc EscNaTela(bool PainelAberto, bool ListaEmConsulta, bool EditandoNaLista);
