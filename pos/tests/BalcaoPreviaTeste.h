#pragma once
// The fixture of the counter tests: the payment fixture's shop, products and
// work tables, items keyed at the counter, the counter sale in progress (the
// screen's TVendaEmCurso with its TPreviaBalcao) and the counter's settings.
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "pos/CxBalcaoCapturaRegras.h"
#include "pos/CxBalcaoLancamento.h"
#include "pos/CxBalcaoPrevia.h"
#include "pos/tests/PagamentoTeste.h"
#include "tests/support/KvLoginTeste.h"

namespace kvtest {

class BalcaoPreviaTeste : public PagamentoTeste {
protected:
  void SetUp() override {
    PagamentoTeste::SetUp();
    for (const char* t : {"os", "osdet", "farmaciapopular", "envelope", "grademovimento"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("update contador set orcamento=0");
    produto("10", 50);
    produto("20", 50);
    venda = TVendaEmCurso();
    venda.Cliente = QStringLiteral("Pedro");
    venda.Vendedor = QStringLiteral("Bia");
    previa = TPreviaBalcao();
    previa.NumeroCaixa = QStringLiteral("a0");
    previa.TipoPrecoTexto = QStringLiteral("Todos");
    // The counter's settings in the fixture's session (its connections and tables).
    config = ConfigPreviaBalcao();
    config.Sessao = sessao;
    DefineLiberacaoSupervisor({});
  }

  // The item of Qtde of the product as the counter's item entry gives it.
  DadosItemLocal itemBalcao(const QString& codigo, double qtde) const {
    DadosItemLocal d;
    d.Origem = QStringLiteral("balcao");
    d.Tipo = QStringLiteral("item");
    d.Qtde = qtde;
    d.Codigo = codigo;
    d.Empresa = QStringLiteral("LOJA");
    d.TipoLinha = QStringLiteral("B");
    d.TipoProduto = QStringLiteral("P");
    d.Imprimiu = QStringLiteral("N");
    d.Vendedor = venda.Vendedor;
    return d;
  }
  // Qtde of the product keyed at the counter, as its item entry does.
  void balcao(const QString& codigo, double qtde, const QString& extra = QString()) {
    QString motivo;
    IncluiItemLocal(itemBalcao(codigo, qtde), motivo);
    ASSERT_EQ(motivo, QString());
    if (!extra.isEmpty())
      p.executa(QStringLiteral("update %1 set %2 where codigo='%3'").arg(itens(), extra, codigo));
    previa.Totais = SomaPagamento();
  }
  // The preview opened as the screen opens it (today 14/12/2026).
  void abre() {
    previa.Totais = SomaPagamento();
    ASSERT_EQ(AbrePrevia(previa, config, hoje), CampoBalcao::Nenhum) << textos().join('|').toStdString();
  }
  QStringList plano() const {
    QStringList l;
    for (const Parcela& r : LePlanoBalcao(sessao))
      l << r.Documento + u'|' + r.Forma + u'|' + QString::number(double(r.ValorPrevisto)) + u'|' +
               r.Vencimento.toString(QStringLiteral("dd/MM/yyyy")) + u'|' +
               (r.Pagamento.isValid() ? QString::number(double(r.ValorReal)) : QStringLiteral("aberta"));
    return l;
  }

  const QDate hoje{2026, 12, 14};
  TPreviaBalcao previa;
  ConfigPreviaBalcao config;
  kvtest::GuardaEmpresa b3;
  GuardaGlobal b4{NumeroMaquina}, b5{FormaPagamentoCliente};
};

}  // namespace kvtest
