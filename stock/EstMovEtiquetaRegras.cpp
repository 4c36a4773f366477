/*
 * Fills the workstation's label table from a document's item rows and builds customer address
 * labels as text. PreencheLoteEtiquetas walks the items, reads grid and product data over the
 * network connection, gathers the rows in two lists and writes them through the temporary
 * connection with one insert per list. EtiquetasDosClientes looks up each customer, turns the row
 * into text with BlocoEndereco and passes the texts on to be set out in columns. The batch moves
 * the cursor of the caller's dataset, so it must not run inside another walk over the same items.
 */
#include "stock/EstMovEtiquetaRegras.h"

#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "customers/MalaDirRegras.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "stock/EstMovDb_Interno.h"

namespace {

// A column the dataset does not have reads as empty text, the same as a blank one.
QString textoEtq(TDataSet& d, const char* n) {
  const TField* f = d.FindField(QLatin1String(n));
  return f ? f->AsString() : QString();
}

}  // namespace

namespace etiquetamov {

int PreencheLoteEtiquetas(const SessaoMovimento& S, TDataSet& Itens, const QString& Empresa,
                          const QString& TabelaItens) {
  // Without a temporary connection the network one is used. The delete and both inserts go through
  // this same pointer, so the rows land in the table that was emptied.
  TZConnection* tmp = S.Base.Tmp ? S.Base.Tmp : S.Rede();
  const QString lote = S.TabelaMaquina(QStringLiteral("tempdetalhe"));
  // Runs before the Active test: a closed dataset leaves an empty batch and returns 0, not the
  // labels of an earlier document.
  ExecutaSqlLancamento(QStringLiteral("delete from ") + lote, {}, tmp);
  QList<QVariantList> grades, simples;
  if (Itens.Active()) {
    for (Itens.First(); !Itens.Eof(); Itens.Next()) {
      if (textoEtq(Itens, "tipo") == u"R") continue;
      const QString recno = textoEtq(Itens, "recno");
      // Movements are summed per pair of descriptions: entries of 3 and 2 for the same size and
      // colour give one row with saldo 5. The left joins keep a grid entry that lacks a
      // description.
      TZQuery g(S.Rede());
      AbreConsultaParametros(
          &g, S.Rede(),
          QStringLiteral("select grade.codigofornecedor as codfornecgrade, estoque.DescricaoEtiqueta, "
                         "estoque.Localizacao, estoque.EstoqueExtra1, estoque.EstoqueExtra2, estoque.EstoqueExtra3, "
                         "estoque.GRUPO, estoque.PrecoVenda, sum(grademovimento.qtde) as saldo, gradedesc1.gradedesc1 "
                         "as DescGrade1, gradedesc2.gradedesc2 as DescGrade2 from grademovimento inner join grade on "
                         "grade.recno=grademovimento.id_grade inner join estoque on estoque.recno=grade.id_estoque "
                         "left join gradedesc1 on gradedesc1.recno=grade.id_gradedesc1 left join gradedesc2 on "
                         "gradedesc2.recno=grade.id_gradedesc2 where grademovimento.tabela=:t and grademovimento.id_vendadet=:r "
                         "group by gradedesc1,gradedesc2 order by DescGrade1"),
          {{QStringLiteral("t"), TabelaItens}, {QStringLiteral("r"), recno}});
      // The presence of rows makes it a grid item, not their quantity. If every sum is zero or
      // negative the item gives no label at all and does not fall back to the simple row.
      if (!g.IsEmpty()) {
        for (g.First(); !g.Eof(); g.Next()) {
          const double saldo = g.FieldByName(QStringLiteral("saldo"))->AsFloat();
          if (saldo <= 0) continue;
          // The values stand in the order of the first column list passed to grava below; change
          // both together.
          grades << QVariantList{textoEtq(Itens, "codigo"),
                                 PrimeiroPreenchido(textoEtq(g, "codfornecgrade"), textoEtq(Itens, "codigofornecedor")),
                                 PrimeiroPreenchido(textoEtq(g, "DescricaoEtiqueta"), textoEtq(Itens, "descricao")),
                                 textoEtq(g, "Localizacao"),
                                 Empresa,
                                 textoEtq(g, "EstoqueExtra1"),
                                 textoEtq(g, "EstoqueExtra2"),
                                 textoEtq(g, "EstoqueExtra3"),
                                 textoEtq(g, "GRUPO"),
                                 textoEtq(g, "DescGrade1"),
                                 textoEtq(g, "DescGrade2"),
                                 g.FieldByName(QStringLiteral("PrecoVenda"))->AsFloat(),
                                 saldo};
        }
        continue;
      }
      // The product is looked up in the item's own company, not in the Empresa argument, which
      // only the grid rows carry.
      TZQuery e(S.Rede());
      AbreConsultaParametros(&e, S.Rede(),
                             QStringLiteral("select estoqueextra1,estoqueextra2,estoqueextra3,precovenda from estoque "
                                            "where codigo=:c and empresa=:e limit 1"),
                             {{QStringLiteral("c"), textoEtq(Itens, "codigo")},
                              {QStringLiteral("e"), textoEtq(Itens, "empresa")}});
      if (e.IsEmpty()) continue;
      simples << QVariantList{
          textoEtq(Itens, "numero"), textoEtq(Itens, "codigo"), textoEtq(Itens, "empresa"),
          textoEtq(Itens, "codigofornecedor"), textoEtq(Itens, "descricao"),
          e.FieldByName(QStringLiteral("precovenda"))->AsFloat(), textoEtq(e, "estoqueextra1"),
          textoEtq(e, "estoqueextra2"), textoEtq(e, "estoqueextra3"),
          // A label for each unit the line brings: 2 boxes of 12 are 24.
          Itens.FieldByName(QStringLiteral("qtde"))->AsFloat() *
              itensmov::fatorEstoque(Itens.FieldByName(QStringLiteral("qtderelacionada"))->AsFloat())};
    }
    // The cursor ends on the first item, not on the one that was current before the call.
    Itens.First();
  }
  // ParametrosLinhas returns the placeholders and fills p with their values. An empty list must
  // return early, since "values" with nothing after it is not valid SQL.
  const auto grava = [&](const QList<QVariantList>& Linhas, const char* Colunas) {
    if (Linhas.isEmpty()) return;
    ParametrosSql p;
    const QString valores = ParametrosLinhas(Linhas, p);
    ExecutaSqlLancamento(QStringLiteral("insert into ") + lote + QStringLiteral(" (") + QLatin1String(Colunas) +
                             QStringLiteral(") values ") + valores,
                         p, tmp);
  };
  grava(grades, "codigo,codigofornecedor,descricao,local,fantasia,extra1,extra2,extra3,grupo,gradedesc1,gradedesc2,"
                "precovenda,qtde");
  grava(simples, "numero,codigo,empresa,codigofornecedor,descricao,precovenda,extra1,extra2,extra3,qtde");
  // Counts table rows, not labels: an item of 24 units adds 1 here and carries the 24 in qtde.
  return int(grades.size() + simples.size());
}

QString BlocoEndereco(TDataSet& C) {
  const auto v = [&C](const char* n) { return textoEtq(C, n); };
  QStringList l{v("nome") + u' ', QStringLiteral("Atenção de:") + v("apelido")};
  // The choice covers the whole address: with a billing street filled in, district, city, state
  // and postcode also come from the billing fields, even if blank. A street of spaces counts as
  // missing.
  if (!v("enderecocob").trimmed().isEmpty())
    l << v("enderecocob") << v("bairrocob")
      << v("cidadecob") + QStringLiteral(" - ") + v("ufcob") + QStringLiteral(" - Cep:") + v("cepcob");
  else
    l << QString(v("logradouro") + u' ' + v("endereco") + u' ' + v("numero")).trimmed() << v("bairro")
      << v("cidade") + QStringLiteral(" - ") + v("uf") + QStringLiteral(" - Cep:") + v("cep");
  // Both branches add three lines to the first two, so a block has five entries and blank ones
  // keep their place.
  return l.join(u'\r');
}

// EtiquetasDosClientes applies this itself, so it can be given the raw setting.
int ColunasEtiqueta(int EtqColuna) { return std::clamp(EtqColuna, 1, 6); }

QList<QStringList> EtiquetasDosClientes(TZConnection* Rede, const QList<ClienteEtiqueta>& Clientes, int Colunas) {
  QStringList textos;
  for (const ClienteEtiqueta& c : Clientes) {
    TZQuery q(Rede);
    // The empresa value serves the text added by EmpresaPrimeiroSql; the select written here uses
    // only :f.
    AbreConsultaParametros(&q, Rede,
                           QStringLiteral("select apelido,Bairro,Nome,Cidade,Uf,cep,logradouro,CidadeCob,Endereco,"
                                          "Numero,BairroCob,EnderecoCob,UFCob,CepCob from Cliente where Fantasia=:f") +
                               EmpresaPrimeiroSql(),
                           {{QStringLiteral("f"), c.Cliente}, {QStringLiteral("empresa"), c.Empresa}});
    // Reads the first row alone. A customer listed twice gets two labels, in list order.
    if (!q.IsEmpty()) textos << BlocoEndereco(q);
  }
  return LinhasDeEtiquetas(textos, ColunasEtiqueta(Colunas));
}

}  // namespace etiquetamov
