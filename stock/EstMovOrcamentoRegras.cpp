/*
 * Finds the party a quotation prints, adds up the quotation's item totals and words the refusal
 * for a client that is not registered. ContraparteOrcamentoNovo first asks whether clipot answers
 * for the name and turns to cliente otherwise. SomaItensOrcamento works on a dataset the caller
 * has already opened, and moves its cursor.
 */
#include "stock/EstMovOrcamentoRegras.h"

#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"

namespace orcamov {

ContraparteOrcamento ContraparteOrcamentoNovo(TZConnection* Rede, const QString& Cliente, const QString& Empresa) {
  ContraparteOrcamento c;
  const auto v = [](TZQuery& q, const char* n) {
    const TField* f = q.FindField(QLatin1String(n));
    return f ? f->AsString() : QString();
  };
  // The prospect or customer of the quotation's company, else the first
  // entered of the name (another shop's may bear it too).
  const ParametrosSql parte{{QStringLiteral("f"), Cliente}, {QStringLiteral("empresa"), Empresa}};
  // A prospect only another shop holds does not hide the company's customer.
  TZQuery e(Rede);
  AbreConsultaParametros(&e, Rede, ProspectoDoDocumentoSql(QStringLiteral(":f")), parte);
  TZQuery p(Rede);
  // p is opened only on a 1 in the first column, so the test below needs Active() before
  // IsEmpty().
  if (!e.IsEmpty() && e.Fields(0)->AsInteger() == 1)
    AbreConsultaParametros(&p, Rede, QStringLiteral("select * from clipot where fantasia=:f") + EmpresaPrimeiroSql(),
                           parte);
  if (p.Active() && !p.IsEmpty()) {
    c.Achou = c.Prospecto = true;
    c.Fantasia = v(p, "fantasia");
    c.FoneCom = v(p, "fonecomercial");
    c.FoneRes = v(p, "foneresidencial");
    c.Endereco = v(p, "endereco") + u',' + v(p, "bairro");
    c.CpfCnpj = v(p, "cgc") + v(p, "cpf");
    return c;
  }
  TZQuery q(Rede);
  AbreConsultaParametros(&q, Rede, QStringLiteral("select * from cliente where fantasia=:f") + EmpresaPrimeiroSql(),
                         parte);
  if (q.IsEmpty()) return c;
  c.Achou = true;
  c.Fantasia = v(q, "fantasia");
  c.FoneCom = v(q, "fonecomercial");
  c.FoneRes = v(q, "foneresidencial");
  // The cpf is printed when its digits give a number above zero; a blank or all-zero one ends as 0
  // and cgc is printed instead.
  c.CpfCnpj = InteiroDoTexto(SoNumeros(v(q, "cpf"), 15).trimmed().left(15)).value_or(0) > 0 ? v(q, "cpf") : v(q, "cgc");
  c.Endereco = v(q, "endereco") + u',' + v(q, "numero") + u',' + v(q, "bairro");
  return c;
}

Currency SomaItensOrcamento(TDataSet& Itens) {
  Currency soma;
  if (!Itens.Active()) return soma;
  const TField* tipo = Itens.FindField(QStringLiteral("tipo"));
  const TField* total = Itens.FindField(QStringLiteral("total"));
  // Without a total column nothing is added; without a tipo column no row counts as removed.
  for (Itens.First(); !Itens.Eof(); Itens.Next())
    if (total && !(tipo && tipo->AsString() == u"R")) soma += Currency(total->AsFloat());
  Itens.First();
  return soma;
}

QString MensagemClienteNaoCadastrado(const QString& Apelido) {
  return Apelido + QStringLiteral(", cliente não cadastrado !!!");
}

}  // namespace orcamov
