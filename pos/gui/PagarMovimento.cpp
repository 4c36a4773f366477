#include "pos/gui/PagarMovimento.h"

#include "app/core/FrmVariaveis.h"
#include "finance/gui/ReciboNovo.h"
#include "fiscal/gui/EstAssociaCod.h"
#include "pos/gui/Pagar.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/gui/ProdCx.h"
#include "stock/EstMovPagamentoRegras.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovPagamento.h"
#include "stock/gui/EstMovRegistros.h"

void InstalaPagarMovimento() {
  DefineAberturaPagamentoMovimento([](const PagamentoMovimento& P) {
    AberturaPagar a;
    a.Modo = P.Recebimentos ? ModoPagar::Recebimentos : ModoPagar::Pagamentos;
    a.Tabela = P.Tabela;
    a.Empresa = P.Empresa;
    a.Numero = P.Numero;
    a.Maquina = P.Maquina;
    a.Parte = P.Cliente;
    a.Vendedor = P.Vendedor;
    a.Emissao = P.Emissao;
    a.DescontoItens = double(P.DescontoItens);
    // Payables have no customer-account page.
    a.Paginas = P.Recebimentos ? P.Paginas : QString(P.Paginas).remove(QStringLiteral("-Conta"));
    a.Forma = P.Forma;
    a.Conta = P.Conta;
    a.CustoSecundario = P.CustoSecundario;
    a.CustoPrincipal = P.CustoPrincipal;
    a.Sessao = P.Sessao;
    // The movement is paid once: its screen refused a paid one before opening.
    a.SoSemPagamentos = true;
    TPagamentoVenda janela;
    janela.EnviarParaContas->setText(
        P.Recebimentos ? QStringLiteral("F8 - distribua os valores acima para contas a receber / recebidas")
                       : QStringLiteral("F8 - distribua os valores acima para contas a pagar / pagas"));
    return janela.PagamentoMostrar(a);
  });
  // The product search of the movement screen: the till's list over the
  // header's company, no product taken from another company.
  DefineListaProdutosMovimento([](TEstoqueSaida& Tela, const QString& Empresa, const QString& Condicao) {
    TListaProdutosCaixa lista(Tela.Sessao().Base, &Tela);
    const EscolhaListaProdutos e = lista.Mostrar(Empresa, Tela.Sessao().Modulo(), Condicao, QStringLiteral("N"));
    return ProdutoDaLista{e.Produto, e.CodigoFabrica};
  });
  // The same list for the registers that pick a product by F3 (the promotions'
  // items), in the program's session.
  DefineListaProdutos([](const QString& Empresa, const QString& Condicao) {
    const SessaoCaixa s = SessaoCaixaDoPrograma();
    TListaProdutosCaixa lista(s, nullptr);
    return lista.Mostrar(Empresa, s.Modulo, Condicao, QString()).Produto;
  });
  // The supplier code association's F3 on the stock code: the same list over the
  // row's company; the chooser of related units is the association's own.
  DefineListaProdutosAssociacao([](QWidget* pai, const QString& Empresa, const QString& Condicao) {
    TListaProdutosCaixa lista(pai);
    lista.UnidadesRelacionadas = false;
    return lista.Mostrar(Empresa, Variaveis ? ModuloEmExecucao() : QString(), Condicao, QStringLiteral("N")).Produto;
  });
  DefineAberturaReciboMovimento([](const QString& Parte, const QString& Tipo) {
    TReciboNovo janela;
    janela.MontaRecibo(Parte, Tipo);
  });
}
