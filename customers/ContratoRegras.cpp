/*
 * Gathers what a contract needs before printing: the menu of models, the customer, the sale and
 * the list of template queries. Most functions read a single row through linhaContrato, whose
 * empty list stands for nothing found. A menu line from ItensContrato goes back to its number
 * through ModeloDaLinhaContrato, and that number picks columns in the settings table.
 * LeClienteContrato and AchaDocumentoContrato supply the records whose values ConsultasContrato
 * binds; it only builds statements and runs none.
 */
#include "customers/ContratoRegras.h"

#include "customers/VidaHistoricoRegras.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"

namespace {

// The first row of a bound select; empty values when none.
QStringList linhaContrato(TZConnection* Rede, const QString& Sql, const ParametrosSql& P) {
  TZQuery z(Rede);
  QStringList r;
  // A select that cannot be opened looks the same as one without rows. Callers therefore use
  // value(i), which gives "" past the end, or test isEmpty before indexing.
  if (!AbreConsultaParametros(&z, Rede, Sql, P) || z.IsEmpty()) return r;
  for (int i = 0; i < z.FieldCount(); ++i) r << z.Fields(i)->AsString();
  return r;
}


}  // namespace

QStringList ItensContrato(TZConnection* Rede) {
  const QStringList n = linhaContrato(
      Rede, QStringLiteral("select Contrato1nome,Contrato2nome,Contrato3nome,Contrato4nome from configveltrane limit 0,1"),
      {});
  QStringList r;
  // Four lines come out even when the settings table has no row, since value(i) then yields "" and
  // the placeholder steps in.
  for (int i = 0; i < 4; ++i)
    r << QStringLiteral(" %1 - ").arg(i + 1) + PrimeiroPreenchido(n.value(i).trimmed(), QStringLiteral(" configure nome"));
  return r;
}

// Reads back the prefix that ItensContrato writes: " 3 - Banho" holds neither "1 -" nor "2 -", so
// the result is 3. The 0 for no match is turned away by the range test in ClausulasContrato.
int ModeloDaLinhaContrato(const QString& Linha) {
  for (int m = 1; m <= 4; ++m)
    if (Linha.contains(QStringLiteral("%1 -").arg(m))) return m;
  return 0;
}

ClienteContrato LeClienteContrato(const QString& Recno, TZConnection* Rede) {
  const QStringList l = linhaContrato(Rede, QStringLiteral("select cgc,fantasia,empresa from cliente where recno=:r"),
                                      {{QStringLiteral("r"), Recno}});
  if (l.isEmpty()) return {};
  // The order of the select's columns must follow the struct's members, as the values are placed
  // by position.
  return {Recno.trimmed(), l[0], l[1], l[2], true};
}

// A single digit anywhere is enough; an empty cgc falls through to "CPF".
QString DocumentoTerciarioContrato(const QString& Cgc) {
  for (const QChar c : Cgc)
    if (c.isDigit()) return QStringLiteral("CGC");
  return QStringLiteral("CPF");
}

// Sales refer to the customer by trade name, not by recno, so the company is needed to narrow the
// match.
QString UltimoDocumentoContrato(const QString& Fantasia, const QString& Empresa, TZConnection* Rede) {
  return linhaContrato(
             Rede,
             QStringLiteral("select numero from venda where cliente=:c and empresa=:e order by numero desc limit 1"),
             {{QStringLiteral("c"), Fantasia}, {QStringLiteral("e"), Empresa}})
      .value(0);
}

VendaContrato AchaDocumentoContrato(const QString& Numero, const QString& Fantasia, const QString& Empresa,
                                    TZConnection* Rede) {
  const QStringList l = linhaContrato(
      Rede,
      QStringLiteral("select empresa,numero from venda where numero=:n and cliente=:c and empresa=:e order by numero "
                     "desc limit 1"),
      {{QStringLiteral("n"), Numero}, {QStringLiteral("c"), Fantasia}, {QStringLiteral("e"), Empresa}});
  if (l.isEmpty()) return {};
  // Company and number are taken from the row found, not from the arguments, so the later queries
  // bind the values as stored.
  return {l[0], l[1], true};
}

QString ClausulasContrato(int Modelo, TZConnection* Rede) {
  // The model number becomes part of a column name, which cannot be a bound parameter, so only 1
  // to 4 may reach the statement.
  if (Modelo < 1 || Modelo > 4) return QString();
  return linhaContrato(Rede, QStringLiteral("select modelocontrato%1 from configveltrane limit 0,1").arg(Modelo), {})
      .value(0);
}

QString CabecalhoContrato(TZConnection* Rede) {
  return linhaContrato(Rede, QStringLiteral("select contrato1tipocabecalho from configveltrane limit 0,1"), {}).value(0);
}

QString RecusaClausulasContrato(int Modelo, const QString& Apelido) {
  return Apelido + QStringLiteral(", defina primeiro as cláusulas do contrato modelo %1 na configuração !!!").arg(Modelo);
}

// The position in the list is the contract with the templates, so entries must keep their order:
// four for models 1 to 3, five for model 4. Modelo must already be 1 to 4, as it is put into
// column names here as well.
QList<ConsultaContrato> ConsultasContrato(int Modelo, const ClienteContrato& Cliente, const VendaContrato& Doc) {
  const QString m = QString::number(Modelo);
  QList<ConsultaContrato> r = {
      {QStringLiteral("select modelocontrato") + m + QStringLiteral(",logocontrato") + m +
           QStringLiteral(",contrato1tipocabecalho from configveltrane limit 0,1"),
       {}},
      {QStringLiteral("select * from cliente where recno=:r"), {{QStringLiteral("r"), Cliente.Recno}}}};
  // These models concern no sale, so Doc is not read and may be empty.
  if (Modelo != 4) {
    r.append({QStringLiteral("select logomarca,empresanomecompleto from empresa where descricao=:e"),
              {{QStringLiteral("e"), Cliente.Empresa}}});
    r.append({QStringLiteral("select logomarca,empresa from configgeral"), {}});
    return r;
  }
  // Model 4 takes the company from the sale, and the same two values tie items and instalments to
  // it.
  const ParametroSql e{QStringLiteral("e"), Doc.Empresa}, n{QStringLiteral("n"), Doc.Numero};
  // The sale's items as its note lists them: a line removed from the sale is none.
  r.append({QStringLiteral("select * from vendadet where Empresa=:e and numero=:n and coalesce(tipo,'')<>'R'"), {e, n}});
  // Sale 123 takes in documento "123" and instalments such as "123-1"; the customer is matched as
  // well, and the due date sets the order in which they are listed.
  r.append({QStringLiteral("select * from recpag where Empresa=:e and (documento=:n or documento like :np) and "
                           "cliente=:c order by datavencimento"),
            {e, n, {QStringLiteral("np"), PadraoParcelasDoDocumento(Doc.Numero)}, {QStringLiteral("c"), Cliente.Fantasia}}});
  r.append({QStringLiteral("select * from empresa where descricao=:e"), {e}});
  return r;
}
