#pragma once
// The rules of the companies of the group (table empresa): the checks before a
// company is saved or deleted, and the rename that carries a company's new name
// into every table that names it. No widgets.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/core/AlteracoesRegistro.h"
#include "customers/RegistroSql.h"
#include "db/UntFuncoesSql_Lancamento.h"

// One step of the rename: its table, and whether its EmpresaBaixa moves too.
// Steps without a table only run the workstation's part.
struct PassoRenomeiaEmpresa {
  int Numero;
  QString Tabela;
  bool EmpresaBaixa;
};
// The 59 steps, in order.
const QList<PassoRenomeiaEmpresa>& PassosRenomeiaEmpresa();

// The refusal of a company about to be saved (empty when it may be saved) and
// the column to correct.
struct RecusaEmpresa {
  QString Mensagem;
  QString Campo;
  bool Erro = false;  // shown with kind "ERRO"
};
RecusaEmpresa ConfereEmpresa(const QString& Recno, const QString& Descricao, const QString& Ativo,
                             const QString& CfopEcommerce, const QString& SiglaEstado);

// The CNPJ check: run when its digits form a number above zero and the country
// of the settings is Brazil, or whenever the e-commerce CFOP is filled; wrong
// check digits, then a CNPJ another company holds, are refused.
RecusaEmpresa ConfereCnpjEmpresa(const QString& Recno, const QString& Cnpj, const QString& CfopEcommerce);
// The save refused inside its posting: the name or the CNPJ another
// workstation stored since the checks above, refused as they refuse it.
class ERecusaEmpresa : public ERecusaLancamento {
public:
  explicit ERecusaEmpresa(RecusaEmpresa R) : ERecusaLancamento(R.Mensagem), Recusa(std::move(R)) {}
  RecusaEmpresa Recusa;
};
// The company's id confirmed: the proposed one when no other company holds it,
// else the next one drawn (ProximoIdEmpresa).
QString ConfirmaIdEmpresa(const QString& Recno, const QString& Proposto);
// A new company's id, drawn from the counter of the companies' ids: one above
// the highest, and never the one another workstation drew. Empty when the draw
// failed.
QString ProximoIdEmpresa();
// The counter columns the page Numeração shows (lower case).
const QStringList& ColunasNumeracaoEmpresa();
// Writes the counters the user typed on the page Numeração (Lido: the value the
// page showed, Atual: the one typed) in one posting, only while each counter,
// read again under the company row's lock, still holds the value the page
// showed: a counter another workstation drew from meanwhile keeps its value,
// since the number typed was chosen against one no longer there (typed back
// under it, the next draws would hand out numbers already used). Columns that
// are no counter of the page are left out. Empty when saved, else the refusal.
QString GravaContadoresEmpresa(qint64 Recno, const ColunasAlteradas& Contadores);

// Saves the company's row (GravaLinha) and, when its name changed from Antigo
// (empty for a new company), carries Novo into every table of the steps, all
// in one posting: a failing step takes the row and every earlier step back and
// the failure goes to the caller. Before the posting ends, the saved row's name
// and CNPJ are checked again against the other companies under lock
// (ERecusaEmpresa when another workstation stored them meanwhile). An edited company (Recno not 0) carries from
// the name stored when the save runs, read under the row's lock, not from
// Antigo (another workstation may have renamed it since the edit began). Passo
// is told each step's number. After the commit the workstation working for
// Antigo or the stored name (or, for a new company, for no company) works for
// Novo, in its local setting and in this run. Returns the name carried from
// (empty for a new company or when nothing was carried).
QString GravaEmpresa(const std::function<void()>& GravaLinha, const QString& Antigo, const QString& Novo,
                     const std::function<void(int)>& Passo = {}, qint64 Recno = 0);

// The refusal of deleting the company (empty when it may go): the first of the
// nine tables that still names it. Analisando is told each table examined. Its
// reads lock what they find, for the deleting posting.
QString RecusaExclusaoEmpresa(const QString& Descricao, const std::function<void(const QString&)>& Analisando = {});
// Deletes the company row in one posting, the refusal above checked there by the
// name stored now (the row read under lock), so a rename or a row naming it that
// another workstation stored since the list was read keeps it, with its refusal.
ExclusaoRegistro ExcluiEmpresa(qint64 Recno, const std::function<void(const QString&)>& Analisando = {});
