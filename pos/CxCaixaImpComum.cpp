/*
 * Gives the till's print layouts their common text shaping and their reads of the stored document.
 * The text helpers count characters, so they suit lines of fixed width. The customer and seller
 * selects carry the bound names :nome and :empresa, whose values ParteDoDocumento supplies
 * together. Functions that take a session use that session's connections, while the shorter
 * overloads hand on the program's session. Field reads go through campoRecibo, so a closed
 * dataset, one at its end or a missing column gives an empty or zero value instead of an error.
 */
#include "pos/CxCaixaImpComum.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvSysUtils.h"
#include "pos/CxSessaoCaixa.h"

namespace recibo {

QString Esq(const QString& t, int n) { return t.left(n).leftJustified(n, QLatin1Char(' ')); }
QString Dir(const QString& t, int n) { return t.rightJustified(n, QLatin1Char(' ')); }

// Blanks are added on the left only, so the result can be shorter than w: "ABC" in 10 gets (10 -
// 3) / 2 = 3 blanks and is 6 characters long.
QString Centro(const QString& t, int w) {
  const QString c = t.left(w);
  return QString((w - c.size()) / 2, QLatin1Char(' ')) + c;
}

QString CentroInteiro(const QString& t, int w) {
  return t.size() >= w ? t : QString((w - t.size()) / 2, QLatin1Char(' ')) + t;
}

QString Plano(const QString& t) { return RemoveAcentos(t); }
QString Din(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }
QString Qtd(double v) { return FloatToStr(v); }
// Rounding comes first, so 0.004 becomes 0.00 and does not count while 0.01 does; a negative
// amount never counts.
bool Presente(double v) { return ArredondaDuasCasas(v) > 0.001; }
QString Rep(QChar c, int n) { return n > 0 ? QString(n, c) : QString(); }

// Example: 3 units at 10.00 with 3.00 off have a total of 27.00, so the unit price printed is
// 9.00.
double Unitario(double total, double qtde, double precovenda) {
  // The line's total already has the item's discount taken off.
  return qtde == 0 ? precovenda : total / qtde;
}

bool PedeReconhecimento(const QString& forma, const QString& formasComprovante) {
  // One of the listed names, never a part of one: "CHEQUE" takes no term where
  // only "CHEQUE PRE" asks for it.
  return ItemDaListaVirgulas(formasComprovante, MaiusculoSemAspas(forma));
}

TZConnection* Rede() { return SessaoCaixaDoPrograma().Rede; }
TZConnection* Local() { return SessaoCaixaDoPrograma().Local; }

void ExecutaNaEstacao(const SessaoCaixa& S, const QString& Sql) {
  // Checked first, so that a workstation without its connection fails with a message and not on a
  // null pointer.
  if (!S.Local) throw EDatabaseError(QStringLiteral("a estação não tem conexão com suas tabelas de trabalho"));
  S.Local->ExecuteDirect(Sql);
}

// coluna becomes part of the statement's text and is also the key of the value returned, so it
// must be a plain column name.
QString ConfigMaquina(const SessaoCaixa& S, const QString& coluna) {
  return Registro(S.Local, QStringLiteral("select ") + coluna + QStringLiteral(" from ") + S.TabelaConfig +
                               QStringLiteral(" limit 0,1"))[coluna];
}

QString TabelaBalcao(const SessaoCaixa& S) { return QStringLiteral("cfbalcao") + S.Maquina; }

QString SqlClienteDoDocumento(const QString& Colunas) {
  return QStringLiteral("select ") + Colunas + QStringLiteral(" from cliente where fantasia=:nome") +
         EmpresaPrimeiroSql();
}

QString SqlVendedorDoDocumento() {
  return QStringLiteral("select * from vendedor where nome=:nome") + EmpresaPrimeiroSql();
}

ParametrosSql ParteDoDocumento(const QString& Nome, const QString& Empresa) {
  return {{QStringLiteral("nome"), Nome}, {QStringLiteral("empresa"), Empresa}};
}

Registro ClienteDoDocumento(const SessaoCaixa& S, const QString& Fantasia, const QString& Empresa,
                            const QString& Colunas) {
  return Registro(S.Rede, SqlClienteDoDocumento(Colunas), ParteDoDocumento(Fantasia, Empresa));
}

void AbreClienteDoDocumento(TZQuery* Destino, const SessaoCaixa& S, const QString& Fantasia, const QString& Empresa) {
  AbreConsultaParametros(Destino, S.Rede, SqlClienteDoDocumento(), ParteDoDocumento(Fantasia, Empresa));
}

Registro Balcao(const SessaoCaixa& S) {
  return Registro(S.Local, QStringLiteral("select * from ") + TabelaBalcao(S) + QStringLiteral(" limit 0,1"));
}

QString TituloDeOrigem(const SessaoCaixa& S, const QString& origem) {
  if (origem.toLower() == QLatin1String("caixa")) return ConfigMaquina(S, QStringLiteral("TituloCaixa"));
  if (origem.toLower() == QLatin1String("balcao")) return ConfigMaquina(S, QStringLiteral("Titulobalcao"));
  return origem;
}

QString ConfigMaquina(const QString& coluna) { return ConfigMaquina(SessaoCaixaDoPrograma(), coluna); }
Registro Balcao() { return Balcao(SessaoCaixaDoPrograma()); }
QString TituloDeOrigem(const QString& origem) { return TituloDeOrigem(SessaoCaixaDoPrograma(), origem); }

namespace {
// The pointer may be null, and a field that is found may still hold null, so callers test both.
TField* campoRecibo(const TDataSet& q, const QString& nome) {
  if (!q.Active() || q.Eof()) return nullptr;
  return q.FindField(nome);
}
}  // namespace

// Float kinds and pure dates are formatted here; other kinds, a date with time among them, print
// what their own AsString gives.
QString Txt(const TDataSet& q, const QString& c) {
  TField* f = campoRecibo(q, c);
  if (!f || f->IsNull()) return QString();
  if (IsFloatType(f->DataType())) return FloatToStr(f->AsFloat());
  if (f->DataType() == ftDate) return FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
  return f->AsString();
}

double Num(const TDataSet& q, const QString& c) {
  TField* f = campoRecibo(q, c);
  return f && !f->IsNull() ? f->AsFloat() : 0;
}

// The kind is compared trimmed and in upper case, so "d " is taken as "D".
bool LinhaPropriaDaNota(const TDataSet& Itens) {
  const QString tipo = Txt(Itens, QStringLiteral("tipo")).trimmed().toUpper();
  return tipo != u"D" && tipo != u"T" && tipo != u"X" && tipo != u"R";
}

// The kind "R" does not by itself make a line returned goods; the search for "[Troca]" is
// sensitive to case.
bool LinhaDevolvidaNaNota(const TDataSet& Itens) {
  const QString tipo = Txt(Itens, QStringLiteral("tipo")).trimmed().toUpper();
  return tipo == u"D" || tipo == u"T" || tipo == u"X" ||
         Txt(Itens, QStringLiteral("detalhada")).contains(QLatin1String("[Troca]"));
}

QString Data(const TDataSet& q, const QString& c) {
  TField* f = campoRecibo(q, c);
  if (!f || f->IsNull()) return QString();
  return FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
}

}  // namespace recibo
