// The till's own movements of money: the opening balance asked when a till
// opens, the cash-in window, the posting of an exchange of goods and the
// client's ICMS rate.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "db/FechamentoCaixaMarcas.h"
#include "db/KvConnect.h"
#include "platform/KvBancoErro.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/CxBalcaoRegras.h"
#include "pos/CxBuscaRegras.h"
#include "pos/CxGeral.h"
#include "pos/CxGeralEntradaDinheiroCaixaRegras.h"
#include "pos/gui/CxGeralEntradaDinheiroCaixa.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/tests/EstoqueTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class CaixaMovimentosTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    NumeroMaquina = QStringLiteral("a0");
    FixaRelogio(QStringLiteral("14/12/2026 08:00:00"));
    for (const char* t : {"caixa", "apurado", "formapag"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("delete from " + itens());
  }
  // Opens the till as the cashier does: the opening-balance check.
  void abre() const { (new TCaixaGeralEntradaDinheiro)->SaldoInicial(); }
  QStringList caixa() const {
    return linhas(
        "select Empresa,NumeroCaixa,Operador,DataEmissao,concat(cast(Valor as double)),FormaPagamento,"
        "Vendedor,Cliente from caixa order by recno");
  }
  // Fills the window and confirms.
  static Acao confirma(const QString& valor, const QString& forma, const QString& finalidade) {
    return comoJanela<TCaixaGeralEntradaDinheiro>([=](TCaixaGeralEntradaDinheiro* j) {
      j->ValorReceber->setText(valor);
      j->FormaReceber->setText(forma);
      if (!j->FinalidadeReceber->isReadOnly()) j->FinalidadeReceber->setText(finalidade);
      j->BtSigaClick(j->BtSiga);
    });
  }
  kvtest::GuardaLogin login_;
};

TEST_F(CaixaMovimentosTest, SaldoInicialNaPrimeiraAberturaDoDiaPorOperador) {
  // "SIM" and 150,00: one opening row of 150 in cash.
  p.roteiro.responde("SIM");
  p.roteiro.janela({comoJanela<TCaixaGeralEntradaDinheiro>([](TCaixaGeralEntradaDinheiro* j) {
                      EXPECT_EQ(j->LbRecebimento->text(), "Saldo Inicial Caixa");
                      EXPECT_TRUE(j->FinalidadeReceber->isReadOnly());
                      EXPECT_EQ(j->FormaReceber->text(), "DINHEIRO");
                      EXPECT_EQ(j->EdCaixa->text(), "a0");
                    }),
                    confirma("150,00", "DINHEIRO", "")});
  p.roteiro.responde("SIM");
  abre();
  ASSERT_GE(p.roteiro.mensagens().size(), 2u);
  EXPECT_TRUE(p.roteiro.mensagens()[0].texto.contains("você está abrindo o Caixa (a0) pela Primeira vez hoje e "));
  EXPECT_EQ(p.roteiro.mensagens()[0].titulo, "Saldo Inicial do Caixa");
  EXPECT_EQ(p.roteiro.mensagens()[1].texto, "Ana, Confirma Recebimento de (150,00) Finalidade (CAIXA INICIAL) ?");
  EXPECT_EQ(caixa(), QStringList{"LOJA|a0|Ana|2026-12-14|150| CAIXA INICIAL|DINHEIRO|Veltrane"});
  // A second opening by her asks nothing.
  p.roteiro.limpa();
  abre();
  EXPECT_TRUE(p.roteiro.mensagens().empty());
  // Another operator on the same till is asked; "NAO" writes 0 with no form.
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Bia"));
  p.roteiro.responde("NAO");
  abre();
  EXPECT_EQ(caixa().value(1), "LOJA|a0|Bia|2026-12-14|0| CAIXA INICIAL||Veltrane");
  // Leaving the window after "SIM" writes nothing: the next day asks again.
  FixaRelogio(QStringLiteral("15/12/2026 08:00:00"));
  p.roteiro.responde("SIM");
  p.roteiro.janela(comoJanela<TCaixaGeralEntradaDinheiro>([](TCaixaGeralEntradaDinheiro* j) { j->Close(); }));
  abre();
  EXPECT_EQ(caixa().size(), 2);
  p.roteiro.responde("NAO");
  abre();
  EXPECT_EQ(caixa().size(), 3);
}

TEST_F(CaixaMovimentosTest, UmNaoNaConfirmacaoDeixaCorrigirPeloTeclado) {
  // The cashier types 500 where she meant 50, confirms with Alt+S and answers
  // "Não": the window stays with the amount selected in its field and its button
  // answering; she types 50 over it, and "Executar" and "Sim" write 50.
  p.roteiro.responde("SIM");
  p.roteiro.janela({foca("ValorReceber"), digita("500"), tecla(Qt::Key_S, Qt::AltModifier),
                    comoJanela<TCaixaGeralEntradaDinheiro>([](TCaixaGeralEntradaDinheiro* j) {
                      EXPECT_TRUE(j->isVisible());
                      EXPECT_TRUE(j->ValorReceber->hasFocus());
                      EXPECT_EQ(j->ValorReceber->selectedText(), "500,00");
                      EXPECT_TRUE(j->BtSiga->isEnabled());
                    }),
                    digita("50"), comoJanela<TCaixaGeralEntradaDinheiro>([](TCaixaGeralEntradaDinheiro* j) {
                      clica(j->BtSiga);
                    })});
  p.roteiro.responde("NAO");
  p.roteiro.responde("SIM");
  abre();
  EXPECT_EQ(p.roteiro.textos().mid(1),
            (QStringList{"Ana, Confirma Recebimento de (500,00) Finalidade (CAIXA INICIAL) ?",
                         "Ana, Confirma Recebimento de (50,00) Finalidade (CAIXA INICIAL) ?"}));
  EXPECT_EQ(caixa(), QStringList{"LOJA|a0|Ana|2026-12-14|50| CAIXA INICIAL|DINHEIRO|Veltrane"});
  // A refusal in the field that has the focus gives the button back too: a
  // negative amount, then the Enter of the purpose's field confirms; the
  // purpose typed in small letters is kept in capitals.
  p.roteiro.limpa();
  p.roteiro.janela({foca("ValorReceber"), digita("-5"), tecla(Qt::Key_S, Qt::AltModifier),
                    comoJanela<TCaixaGeralEntradaDinheiro>([](TCaixaGeralEntradaDinheiro* j) {
                      EXPECT_TRUE(j->ValorReceber->hasFocus());
                      EXPECT_TRUE(j->BtSiga->isEnabled());
                      EXPECT_EQ(j->ValorReceber->selectedText(), "-5");
                    }),
                    digita("5"), foca("FinalidadeReceber"), digita("troco"), tecla(Qt::Key_Return)});
  p.roteiro.responde("OK");
  p.roteiro.responde("SIM");
  TCaixaGeralEntradaDinheiro j;
  j.FormaReceber->setText("DINHEIRO");
  j.Executar();
  EXPECT_EQ(p.roteiro.textos(), (QStringList{"Ana, valor não pode ser menor que zero !!!",
                                             "Ana, Confirma Recebimento de (5,00) Finalidade (TROCO) ?"}));
  EXPECT_EQ(caixa().value(1), "LOJA|a0|Ana|2026-12-14|5|( + ) TROCO|DINHEIRO|Veltrane");
}

TEST_F(CaixaMovimentosTest, NovoTurnoDepoisDoFechamentoDoOperador) {
  p.executa(
      "insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,FormaPagamento,Valor) "
      "values ('LOJA','a0','Ana','2026-12-14','2026-12-14 08:00:00',' CAIXA INICIAL',0)");
  EXPECT_EQ(VerificaSaldoInicial(&KvDb->Rede, "LOJA", "a0", "Ana", "14/12/2026"), PedidoSaldoInicial::Nenhum);
  // A closing that counted the opening, still open: nothing asked.
  p.executa(
      "insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno) values "
      "('LOJA','a0','Ana','2026-12-14','2026-12-14 07:00:00','2026-12-14 12:00:00')");
  EXPECT_EQ(MarcaMovimentosDeFechamentosSemMarca(&KvDb->Rede), 1);
  EXPECT_EQ(VerificaSaldoInicial(&KvDb->Rede, "LOJA", "a0", "Ana", "14/12/2026"), PedidoSaldoInicial::Nenhum);
  // Once closed, the next opening asks for the new shift.
  p.executa("update apurado set Fechamento='2026-12-14 12:00:00'");
  EXPECT_EQ(VerificaSaldoInicial(&KvDb->Rede, "LOJA", "a0", "Ana", "14/12/2026"), PedidoSaldoInicial::NovoTurno);
  EXPECT_TRUE(TextoPerguntaSaldoInicial(PedidoSaldoInicial::NovoTurno, "a0", "Ana")
                  .contains("(a0) nesse horário pela primeira vez hoje e "));
  // The new shift's opening belongs to no closed closing: nothing asked again.
  p.executa(
      "insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,FormaPagamento,Valor) "
      "values ('LOJA','a0','Ana','2026-12-14','2026-12-14 13:00:00',' CAIXA INICIAL',50)");
  EXPECT_EQ(VerificaSaldoInicial(&KvDb->Rede, "LOJA", "a0", "Ana", "14/12/2026"), PedidoSaldoInicial::Nenhum);
}

TEST_F(CaixaMovimentosTest, EntradaDeDinheiro) {
  // The purpose is cut to 34 characters after "( + ) "; quotes and backslashes
  // of the form and purpose reach the row as typed.
  const QString finalidade = "TROCO PARA O CAIXA DO TURNO DA TARDE 123";
  ASSERT_EQ(finalidade.size(), 40);
  p.roteiro.janela(confirma("1.234,5", "CHEQUE'); drop table caixa; --", finalidade));
  p.roteiro.responde("SIM");
  TCaixaGeralEntradaDinheiro j;
  j.Executar();
  EXPECT_EQ(caixa(), QStringList{"LOJA|a0|Ana|2026-12-14|1234.5|( + ) " + finalidade.left(34) +
                                 "|CHEQUE'); drop table caixa; --|Veltrane"});
  EXPECT_EQ(p.roteiro.mensagens().back().texto,
            "Ana, Confirma Recebimento de (1.234,50) Finalidade (" + finalidade + ") ?");
  // The refusals, each with its field, and the confirmation refused.
  const struct {
    double valor;
    QString forma, finalidade, texto;
  } casos[] = {
      {-1, "DINHEIRO", "X", "Ana, valor não pode ser menor que zero !!!"},
      {1, "", "X", "Ana, você deve especificar qual a forma do Recebimento."},
      {1, "DINHEIRO", "   ", "Ana, você deve especificar qual a finalidade do Recebimento."},
  };
  for (const auto& c : casos) EXPECT_EQ(ValidaEntradaDinheiro(c.valor, c.forma, c.finalidade, "Ana").Texto, c.texto);
  EXPECT_EQ(ValidaEntradaDinheiro(0, "DINHEIRO", "X", "Ana").Campo, CampoEntrada::Nenhum);
  // A purpose with an apostrophe is refused in the window: nothing written.
  p.roteiro.janela({comoJanela<TCaixaGeralEntradaDinheiro>([](TCaixaGeralEntradaDinheiro* j) {
                      j->ValorReceber->setText("5");
                      j->FormaReceber->setText("DINHEIRO");
                      j->FinalidadeReceber->setText("D'AVILA");
                      EXPECT_ANY_THROW(j->BtSigaClick(j->BtSiga));
                    }),
                    [](QObject* w) { static_cast<TCaixaGeralEntradaDinheiro*>(w)->Close(); }});
  TCaixaGeralEntradaDinheiro k;
  k.Executar();
  EXPECT_EQ(caixa().size(), 1);
  // An amount that is none is told with the field's caption; "-10" is never
  // taken as 10; nothing is written.
  const struct {
    QString valor, texto;
  } valores[] = {{"-10", "Ana, valor não pode ser menor que zero !!!"},
                 {"abc", "Ana, o campo [Valor] não é um número válido !!!"},
                 {"1,234.56", "Ana, o campo [Valor] tem os separadores em ordem trocada, digite como 1.234,56 !!!"},
                 {"1e9", "Ana, o campo [Valor] não aceita número em notação exponencial, digite todos os algarismos !!!"},
                 {"999999999999", "Ana, o campo [Valor] aceita no máximo 999.999.999,99 !!!"}};
  for (const auto& v : valores) {
    p.roteiro.limpa();
    p.roteiro.janela({comoJanela<TCaixaGeralEntradaDinheiro>([&](TCaixaGeralEntradaDinheiro* j) {
                        j->ValorReceber->setText(v.valor);
                        j->FormaReceber->setText("DINHEIRO");
                        j->FinalidadeReceber->setText("TROCO");
                        EXPECT_ANY_THROW(j->BtSigaClick(j->BtSiga));
                      }),
                      [](QObject* w) { static_cast<TCaixaGeralEntradaDinheiro*>(w)->Close(); }});
    TCaixaGeralEntradaDinheiro e;
    e.Executar();
    EXPECT_EQ(textos(), QStringList{v.texto}) << v.valor.toStdString();
  }
  EXPECT_EQ(caixa().size(), 1);
}

// A cash-in whose row the server refuses is told and leaves the window open
// with what was typed: no voucher is handed out for money the till's movements
// do not hold.
TEST_F(CaixaMovimentosTest, EntradaNaoGravadaNaoSaiDaJanela) {
  p.executa("create table falhacaixa (n int)");
  p.executa("insert into falhacaixa values (1)");
  p.executa(
      "create trigger falhacaixa before insert on caixa for each row begin if exists(select 1 from falhacaixa) then "
      "signal sqlstate '45000' set message_text='caixa fora do ar'; end if; end");
  struct Remove {
    const Partida& p;
    ~Remove() {
      p.executa("drop trigger if exists falhacaixa");
      p.executa("drop table if exists falhacaixa");
    }
  } remove{p};
  p.roteiro.janela({comoJanela<TCaixaGeralEntradaDinheiro>([this](TCaixaGeralEntradaDinheiro* j) {
    j->ValorReceber->setText("50");
    j->FormaReceber->setText("DINHEIRO");
    j->FinalidadeReceber->setText("TROCO");
    EXPECT_ANY_THROW(j->BtSigaClick(j->BtSiga));
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->ValorReceber->text(), "50,00");
    EXPECT_EQ(textos().back(),
              "Ana, o recebimento não foi gravado, nada entrou no caixa: verifique e confirme de novo !!!");
    EXPECT_TRUE(caixa().isEmpty());
    j->Close();
  })});
  p.roteiro.responde("SIM");
  TCaixaGeralEntradaDinheiro j;
  j.Executar();
  EXPECT_TRUE(caixa().isEmpty());
}

TEST_F(CaixaMovimentosTest, TrocaDeMercadoriaEAliquotaDoCliente) {
  produto("10", 5);
  p.executa("insert into venda (Numero,Empresa,Tipo,Total) values ('VN-00000001/a0','LOJA','1',20)");
  // Without exchange lines nothing is written and the credit stays.
  TVendaEmCurso venda;
  venda.CreditoTroca = 3;
  venda.NumeroVenda = QStringLiteral("VN-00000001/a0");
  LancarTrocaMercadoria(venda, "Zé", "Cliente", "recno");
  EXPECT_EQ(venda.CreditoTroca, 3);
  EXPECT_EQ(valor("select count(*) from venda"), "1");
  // Two units back, and a box of 6 whose units all come back.
  p.executa("insert into " + itens() +
            " (Codigo,Descricao,Qtde,QtdeRelacionada,PrecoVenda,Total,Tipo,Imprimiu,Detalhada) values "
            "('10','Produto 10',2,0,2.5,5,'D','N','[Troca]'),('10','Produto 10',1,0,10,10,'C','N',''),"
            "('10','Produto 10',1,6,15,15,'D','N','[Troca]')");
  LancarTrocaMercadoria(venda, "Zé", "D'Ávila", "recno");
  EXPECT_EQ(venda.CreditoTroca, 20);
  const QString dv = valor("select Numero from venda where Tipo='7'");
  EXPECT_TRUE(dv.startsWith("DV-"));
  EXPECT_EQ(linhas("select Cliente,placa,concat(cast(Total as double)) from venda where Tipo='7'"),
            QStringList{"D'Ávila|VN-00000001/a0|20"});
  EXPECT_EQ(valor("select placa from venda where Numero='VN-00000001/a0'"), dv);
  EXPECT_EQ(linhas("select Codigo,Tipo,concat(cast(Qtde as double)),concat(coalesce(cast(qtderelacionada as "
                   "double),0)) from vendadet where Numero='" +
                   dv + "' order by recno"),
            (QStringList{"10|7|2|0", "10|7|1|6"}));
  EXPECT_EQ(saldo("10"), "13");
  EXPECT_EQ(linhas("select Documento,FormaPagamento,concat(cast(Valor as double)),Cliente from caixa"),
            QStringList{dv + "|( # ) Troca de Mercadoria|20|Veltrane"});

  // No return number drawn (numbering by company, the company missing from the
  // register): nothing of the return is stored under an empty number, the
  // stock stays and the posting fails.
  p.executa("delete from caixa");
  SessaoCaixa semNumero = SessaoCaixaDosGlobais(SessaoDoPrograma());
  semNumero.Config.NumeracaoMultiEmpresa = true;
  semNumero.Empresa = QStringLiteral("SEM CADASTRO");
  EXPECT_THROW(LancarTrocaMercadoria(semNumero, venda, "Zé", "D'Ávila", "recno"), EDatabaseError);
  EXPECT_EQ(valor("select count(*) from venda where coalesce(numero,'')=''"), "0");
  EXPECT_EQ(valor("select count(*) from vendadet where coalesce(numero,'')=''"), "0");
  EXPECT_TRUE(linhas("select Documento from caixa").isEmpty());
  EXPECT_EQ(saldo("10"), "13");
  EXPECT_EQ(valor("select placa from venda where Numero='VN-00000001/a0'"), dv);

  // The client's ICMS rate: a taxpayer with a state and its registration.
  p.executa("insert into estado (codigo,IcmsVenda) values ('SP',18)");
  p.executa(
      "insert into cliente (Fantasia,UF,InscricaoEstadual,cgc) values ('Contribuinte','SP','123','1'),"
      "('Consumidor','SP','','1')");
  EXPECT_EQ(AliquotaIcmsCliente("Contribuinte"), 18);
  EXPECT_EQ(AliquotaIcmsCliente("Consumidor"), 0);
  EXPECT_EQ(AliquotaIcmsCliente("' or '1'='1"), 0);
}

// A client whose trade name another shop's client bears too (FILIAL's, entered
// first: resale prices, card, a taxpayer of SP): LOJA's till, counter and price
// check read LOJA's client (sale prices, cash, no state registration), where they
// gave the sale FILIAL's prices, form and ICMS rate; a company with no client of
// the name takes the first entered.
TEST_F(CaixaMovimentosTest, OClienteLidoEhODaEmpresaDoCaixa) {
  p.executa("delete from estado where codigo='SP'");
  p.executa("insert into estado (codigo,IcmsVenda) values ('SP',18)");
  p.executa(
      "insert into cliente (Fantasia,empresa,preco,formapagamento,UF,InscricaoEstadual,cgc) values "
      "('Duplo','FILIAL','3','CARTAO','SP','123','12.345.678/0001-90'),"
      "('Duplo','LOJA','2','DINHEIRO','SP','','')");
  const struct {
    const char* Empresa;
    const char* Forma;
    const char* Coluna;
    double Icms;
    int Posicao;
    bool PessoaFisica;
  } casos[] = {{"LOJA", "DINHEIRO", "2", 0, 2, true},
               {"FILIAL", "CARTAO", "3", 18, 3, false},
               {"SEM CLIENTE", "CARTAO", "3", 18, 3, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Empresa);
    SessaoCaixa s = SessaoCaixaDosGlobais(SessaoDoPrograma());
    s.Empresa = QString::fromLatin1(c.Empresa);
    const PagamentoCliente pg = CarregaPagamentoCliente(s, "Duplo");
    EXPECT_EQ(pg.FormaPagamentoCliente + "|" + pg.ColunaPrecoAtual, QString::fromLatin1(c.Forma) + "|" + c.Coluna);
    EXPECT_EQ(AliquotaIcmsCliente(s, "Duplo"), c.Icms);
    EXPECT_EQ(ColunaPrecoConsulta(s, "Duplo"), QString::fromLatin1(c.Coluna));
    EstadoBalcao balcao;
    balcao.Empresa = s.Empresa;  // the counter note's company
    balcao.Config.ItensTipoPreco = {"Todos", "Venda", "Promoção", "Revenda", "Prom Revenda"};
    balcao.Config.FormaPagamentoPessoaFisica = QStringLiteral("CHEQUE");
    EXPECT_EQ(DefinirPrecoBalcao(s, balcao, "Duplo").Posicao, c.Posicao);
    EXPECT_EQ(balcao.PessoaFisica, c.PessoaFisica);
  }
}

// Another shop's customer bears the name of the till's company's (entered
// first): the till reads its company's customer's ICMS rate, form of payment
// and price column (entry, counter and price lookup), as before the other came.
TEST_F(CaixaMovimentosTest, ClienteDaEmpresaDoCaixa) {
  p.executa("insert into estado (codigo,IcmsVenda) values ('SP',18),('BA',12)");
  p.executa("insert into cliente (fantasia,UF,InscricaoEstadual,cgc,formapagamento,preco,empresa) values "
            "('DUPLO','SP','123','12.345.678/0001-95','CARTAO','3','LOJA')");
  SessaoCaixa s = SessaoCaixaDosGlobais(SessaoDoPrograma());
  s.Empresa = QStringLiteral("LOJA");
  const auto lido = [&s] {
    EstadoBalcao balcao;
    balcao.Empresa = s.Empresa;  // the counter note's company
    balcao.Config.ItensTipoPreco = QStringList{"Todos", "Preço 1", "Preço 2", "Preço 3", "Preço 4"};
    balcao.Config.FormaPagamentoPessoaFisica = QStringLiteral("DINHEIRO");
    const PrecoCliente preco = DefinirPrecoBalcao(s, balcao, QStringLiteral("DUPLO"));
    const PagamentoCliente pagamento = CarregaPagamentoCliente(s, QStringLiteral("DUPLO"));
    return QStringList{QString::number(AliquotaIcmsCliente(s, QStringLiteral("DUPLO"))),
                       pagamento.FormaPagamentoCliente + u'|' + pagamento.ColunaPrecoAtual,
                       QString::number(preco.Posicao) + u'|' + QString::number(balcao.PessoaFisica),
                       ColunaPrecoConsulta(s, QStringLiteral("DUPLO"))};
  };
  const QStringList antes = lido();
  EXPECT_EQ(antes, (QStringList{"18", "CARTAO|3", "3|0", "3"}));
  p.executa("insert into cliente (fantasia,UF,InscricaoEstadual,cgc,formapagamento,preco,empresa) values "
            "('DUPLO','BA','9','','DINHEIRO','2','FILIAL')");
  p.executa("update cliente set recno=recno+100000 where empresa='LOJA'");
  EXPECT_EQ(lido(), antes);
}

}  // namespace
}  // namespace kvtest
