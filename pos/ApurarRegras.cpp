/*
 * Builds the SQL, captions, log texts and cell colours of the till movement screens as plain
 * values: nothing here runs a query or keeps state between calls. A filter goes from
 * CondicaoFiltroMovimento, which pairs fields with columns, through CondicaoDoFiltroCaixa, which
 * turns them into one condition. The caller then hands that condition to SqlFiltroMovimento or
 * SqlOrdemMovimento. An empty condition means the whole list, so DataIncorreta must be checked
 * before the result is used.
 */
#include "pos/ApurarRegras.h"

#include <QStringList>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "platform/KvCor.h"
#include "platform/KvSysUtils.h"
#include "stock/UntFuncoesEstoque.h"

namespace {
// The % is added before quoting, so it ends up inside the literal: Operador with "ana" asks for
// values beginning with ana. The column name goes in unquoted and must come from code, never from
// typed text.
QString comeca(const QString& campo, const QString& texto) {
  return campo + QStringLiteral(" like ") + EntreAspas(texto + u'%');
}
}  // namespace

// Only these two literals can come out, whatever comes in, so callers may join the result into a
// statement unquoted. An empty or unknown name gives caixa.
QString TabelaMovimento(const QString& Tabela) {
  return Tabela.toLower() == u"caixahst" ? QStringLiteral("caixahst") : QStringLiteral("caixa");
}

QString SqlUltimosMovimentos(const QString& Tabela) {
  return QStringLiteral("select * from ") + TabelaMovimento(Tabela) + QStringLiteral(" where Documento not like ") +
         EntreAspas(QStringLiteral("CV(%")) + QStringLiteral(" order by DataEmissao desc limit 0,50");
}

QString TituloUltimosMovimentos(int Itens) {
  return QStringLiteral("Movimento de Caixa - últimos 50 lançamentos") + QStringLiteral(" - ") +
         QString::number(Itens) + QStringLiteral(" Itens");
}

QString TituloMovimentos(int Itens) {
  return QStringLiteral("Movimento de Caixa - ") + QString::number(Itens) + QStringLiteral(" Itens");
}

QString CondicaoDoFiltroCaixa(const QList<QPair<QString, QString>>& Comeca, const QString& CampoData,
                              const QString& Data, bool* DataIncorreta) {
  // Cleared first, so a flag left true by an earlier refusal does not refuse this filter too.
  if (DataIncorreta) *DataIncorreta = false;
  QStringList l;
  for (const auto& [campo, texto] : Comeca)
    if (!texto.trimmed().isEmpty()) l << comeca(campo, texto);
  // A date left blank asks nothing; one typed in part is read whole (" 5/03/2026"
  // is the 5th) or the filter is refused, never its date dropped.
  if (!CampoData.isEmpty() && !DataNaoDigitada(Data)) {
    const QDate d = DataDigitadaDiaMesAno(Data);
    if (!d.isValid()) {
      // The texts already gathered are dropped as well. The empty result looks just like "nothing
      // typed", and only this flag tells the two apart.
      if (DataIncorreta) *DataIncorreta = true;
      return {};
    }
    // Day-first input becomes the year-first form of SQL: 05/03/2026 is compared as 2026-03-05.
    l << CampoData + u'=' + EntreAspas(d.toString(QStringLiteral("yyyy-MM-dd")));
  }
  return l.join(QStringLiteral(" and "));
}

QString CondicaoFiltroMovimento(const FiltroMovimento& f, bool* DataIncorreta) {
  return CondicaoDoFiltroCaixa({{QStringLiteral("Empresa"), f.Empresa},
                                {QStringLiteral("Documento"), f.Documento},
                                {QStringLiteral("FormaPagamento"), f.Forma},
                                {QStringLiteral("Operador"), f.Operador},
                                {QStringLiteral("NumeroCaixa"), f.NumeroCaixa}},
                               QStringLiteral("DataEmissao"), f.DataEmissao, DataIncorreta);
}

QString SqlFiltroMovimento(const QString& Condicao) {
  if (Condicao.isEmpty()) return QStringLiteral("Select * from caixa order by DataEmissao");
  return QStringLiteral("Select * from caixa where ") + Condicao + QStringLiteral(" order by DataEmissao");
}

QString SqlOrdemMovimento(const QString& Condicao, const QString& Campo) {
  // A column name cannot be passed as a quoted value, so it is checked by NomeSqlSeguro before it
  // joins the statement.
  const QString campo = NomeSqlSeguro(Campo);
  if (Condicao.isEmpty()) return QStringLiteral("Select * from Caixa order by ") + campo;
  return QStringLiteral("Select * from Caixa where ") + Condicao + QStringLiteral(" order by ") + campo;
}

// The marks are matched with their inner spaces, so "(-)" gets no caption. A text bearing both
// marks counts as a withdrawal.
QString RotuloFormaMovimento(const QString& FormaPagamento) {
  if (FormaPagamento.contains(u"( - )")) return QStringLiteral(" Forma Retirada:");
  if (FormaPagamento.contains(u"( + )")) return QStringLiteral(" Forma Entrada:");
  return {};
}

QString TextoSemDireitoAlterar(const QString& Apelido) {
  return Apelido + QStringLiteral(", você não tem direito a Alterar este arquivo !!!");
}

QString TextoExcluirMovimento(const QString& Apelido) {
  return Apelido + QStringLiteral(", Deseja Excluir este Registro ?");
}

QString DetalheInclusaoMovimento(const QString& Recno, const QString& Documento) {
  return QStringLiteral("Incluído caixa ") + Recno + QStringLiteral(" Vencimento=") + Documento;
}

QString DetalheExclusaoMovimento(const QString& Documento, const QString& Forma, double Valor) {
  return QStringLiteral("excluído Doc:") + Documento + QStringLiteral("\r\n") + QStringLiteral("Forma:") + Forma +
         QStringLiteral("\r\n") + QStringLiteral("Valor:") + FormatFloat(QStringLiteral("#,##0.00"), Valor);
}

namespace {
// The light blue of the even rows.
constexpr int kLinhaPar = 16773087;
CorCelulaCaixa corBase(int Registro, bool Focada) {
  CorCelulaCaixa c;
  if (Registro % 2 == 0) c.Fundo = kLinhaPar;
  // Replaces both colours, so focus wins over the even-row blue.
  if (Focada) c = {clYellow, clBlack};
  return c;
}
}  // namespace

CorCelulaCaixa CorCelulaMovimento(int Registro, bool Focada, bool SoLeitura) {
  if (SoLeitura) return {clSilver, clBlack};
  return corBase(Registro, Focada);
}

CorCelulaCaixa CorCelulaFechamento(int Registro, bool Focada, bool SoLeitura) {
  // A focused read-only cell falls through to corBase and turns yellow, unlike in
  // CorCelulaMovimento, where read-only is decided first.
  if (SoLeitura && !Focada) return {5724000, clWhite};
  return corBase(Registro, Focada);
}
