// The counter screen driven as a seller does, through the dialog script: the
// opening with its settings, default customer and seller; items by code, padded
// code, reference barcode, factory code, scale barcode, kit code and multiplier,
// with the item routine's refusals; the price kind by the combo and by the
// customer; the totals with goods returned; the item discount panel within and
// above the limit (with the supervisor's release) and the switch to promotion
// prices; removal; leaving with items; the note sent to the till read for its
// print; and the serial reader through a pseudo-terminal.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWheelEvent>

#include <QTest>
#include <QWindow>

#include "stock/tests/EstMovTeste.h"
#include "app/GrLiberarSenha.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/GrTeclado.h"
#include "common/gui/KvCalendario.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvTextoInteiro.h"
#include "pos/gui/CxAlterarPreco.h"
#include "customers/gui/VidaCliente.h"
#include "pos/gui/CxBalcao.h"
#include "pos/gui/CxGeralTrocarProduto.h"
#include "pos/gui/ProdCx.h"
#include "pos/CxBalcaoCapturaRegras.h"
#include "pos/CxCaixaCapturaOsRegras.h"
#include "pos/UntFuncoesCaixa.h"
#include "pos/gui/GrBalanca.h"
#include "platform/KvTimer.h"
#include "products/gui/Kit.h"
#include "pos/tests/CaixaTelaTeste.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/gui/EstMov.h"
#include "stock/tests/EstoqueTeste.h"
#include "tests/support/KvAjudaTeste.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class BalcaoTelaTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    caixavendasemserial = true;
    CodigoFilizola.clear();
    CodigoToledo.clear();
    DescontoMaximo = 0;
    TipoPrecoAplicar.clear();
    NomePrecoVenda = "Venda";
    NomePrecoPromocao = "Promoção";
    NomePrecoRevenda = "Revenda";
    NomePrecoPromocaoRevenda = "Promoção Revenda";
    NumeroMaquina = "a0";
    login.CaixaFechado = true;  // not the first sales screen of the run: a new note
    kvtest::DireitosDoLogado() = {"balcaoexcluiritem"};
    Variaveis->ListaConfigLocal = {"balcaoprecotodos", "balcaoverdesconto"};
    p.amb.executa(QStringLiteral("create table if not exists %1.cfbalcaoa0 like %1.cfbalcao").arg(p.amb.banco()));
    p.executa("delete from cfbalcaoa0");
    p.executa("delete from " + itens());
    p.executa("delete from kit");
    p.executa("delete from estoquereferencia");
    p.executa("delete from transito");
    p.executa("delete from empresa");
    p.executa("insert into empresa (Descricao,Ativo) values ('LOJA','S')");
    p.modulo->CriaTmpEmpresaV();
    p.amb.executa(QStringLiteral("delete from %1.tempempresava0").arg(p.amb.bancoTmp()));
    p.amb.executa(QStringLiteral("insert into %1.tempempresava0 (descricao) values ('LOJA')").arg(p.amb.bancoTmp()));
    p.executa("delete from ittrans");
    p.executa(
        "insert into vendedor (Nome,Empresa,Percentual,tipo) values ('Zé','LOJA',0,'vendedor'),"
        "('Bia','LOJA',0,'vendedor')");
    p.executa("insert into cliente (Fantasia,preco,cgc,cpf) values ('Cliente Padrão','0','','')");
    p.executa(
        "update configgrla0 set balcaocliente='Cliente Padrão',BalcaoVendedor='Zé',LeitorSerial='',"
        "LeitorPorta='',OrdemProdutos='',OrdemImpressao='',numerocaixa='07'");
    produto("1", 50, "precopromocao=8");
  }
  static Acao entra(const QString& texto) {
    return [texto](QObject* j) {
      foca("DEntrada")(j);
      digita(texto)(j);
      tecla(Qt::Key_Return)(j);
    };
  }
  // The customer account centre's step: the client searched and chosen.
  void escolheCliente(const QString& nome) {
    p.roteiro.janela(comoJanela<TVidaCliente>([nome](TVidaCliente* v) {
      v->NomePesquisaCliente->setText(nome);
      v->SigaClienteClick();
      v->SigaClienteClick();
    }));
  }
  static Acao fecha() {
    return comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { j->Close(); });
  }
  // A value typed into a field of the item discount panel and confirmed with
  // Enter (the focus moves on and the field's exit applies it).
  static Acao digitaNoPainel(const QString& campo, const QString& valor) {
    return [campo, valor](QObject* j) {
      foca(campo)(j);
      static_cast<TCaixaBalcao*>(j)->findChild<QLineEdit*>(campo)->clear();
      digita(valor)(j);
      tecla(Qt::Key_Return)(j);
    };
  }
  // A value typed in a column of the grid's current item (the text its cell
  // hands over), then Enter.
  static Acao digitaNaGrade(const QString& campo, const QString& texto) {
    return comoJanela<TCaixaBalcao>([campo, texto](TCaixaBalcao* b) {
      b->DbgVenda->setFocus();
      for (int i = 0; i < b->DbgVenda->ColunasVisiveis().size(); ++i)
        if (b->DbgVenda->ColunasVisiveis()[i]->FieldName().compare(campo, Qt::CaseInsensitive) == 0)
          b->DbgVenda->SetSelectedIndex(i);
      b->DbgVenda->DataSet()->Edit();
      kv::guarded([&] { b->DbgVenda->SelectedField()->SetText(texto); });
      QChar enter(13);
      b->DbgVendaKeyPress(b->DbgVenda, enter);
    });
  }
  // A mouse click on a row of the item grid, as the window system delivers it.
  static void clicaNaLinha(TCaixaBalcao* j, int linha) {
    QCoreApplication::processEvents();
    const QPoint celula = j->DbgVenda->viewport()->mapTo(
        j, j->DbgVenda->visualRect(j->DbgVenda->model()->index(linha, 2)).center());
    QTest::mouseClick(j->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula);
  }
  QStringList itensGravados() const {
    return linhas("select codigo,concat(cast(qtde as double)),concat(cast(total as double)),tipo from " + itens() +
                  " order by recno");
  }
  // The preview with 10,00 on the card and nothing in cash, its first date
  // emptied and the cursor at Cursor, for the date to be typed by keys.
  static Acao cartaoComData2Vazia(int Cursor) {
    return comoJanela<TCaixaBalcao>([Cursor](TCaixaBalcao* j) {
      j->PreviaForma2->setCurrentText("CARTAO");
      j->PreviaValor1->setText("0,00");
      j->PreviaValor2->setText("10,00");
      j->PreviaData2->setFocus();
      j->PreviaData2->selectAll();
      QTest::keyClick(j->PreviaData2, Qt::Key_Delete);
      j->PreviaData2->setCursorPosition(Cursor);
    });
  }

  // The preview's work tables and the shop's forms of payment.
  void previaPronta() {
    TabelaBalcaoMaquina = QStringLiteral("cfbalcaoa0");
    p.modulo->CriaLocMaqCfBalcao(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
    p.modulo->CriaTmpPagarTmp(nullptr, nullptr);
    p.executa("delete from formapag");
    p.executa("insert into formapag (descricao,usarvenda,ativo,dias,administracao) values ('CARTAO','S','S',0,0)");
  }
  // The preview's tables, product 30 without balance, and quotations kept
  // within the balance: a line short of it is refused by a capture.
  void semSaldoRecusado() {
    previaPronta();
    produto("30", 0);
    p.executa("delete from cfblob where nome='estoquenegativoorcamento'");
  }
  // Quotation OR-00000011/a0 of 35,00 less Desconto (commission 10 %): two of
  // product 1 (20,00) and one of product 30 (15,00), which has no balance.
  void orcamentoComLinhaSemSaldo(int Desconto) {
    p.executa("delete from os");
    p.executa("delete from osdet");
    p.executa("insert into os (Empresa,Numero,Maquina,Cliente,Vendedor,Data,Tipo,Total,descontototal,comissao,"
              "vlcomissao,observacao,tiposervico,operador) values ('LOJA','OR-00000011/a0','a0','Cliente Padrão','Zé',"
              "'2026-12-10','3',35-" + QString::number(Desconto) + "," + QString::number(Desconto) +
              ",10,3,'entregar sexta','Venda','Bia')");
    p.executa("insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo,VlDesconto,"
              "lucropresumido) values ('LOJA','OR-00000011/a0','a0','1','Produto 1',2,10,20,'3',0,1),"
              "('LOJA','OR-00000011/a0','a0','30','Produto 30',1,15,15,'3',0,2)");
  }
  // The counter opened, quotation OR-00000011/a0 captured with its line short of
  // balance (Confere runs on the counter then), and the counter left; Devolve,
  // the quotation taken out of the queue is put back.
  void capturaOrcamentoComLinhaSemSaldoESai(const std::function<void(TCaixaBalcao*)>& Confere, bool Devolve) {
    p.roteiro.limpa();
    p.roteiro.janela({pressiona("BtCapturarOr"), comoJanela<TCaixaBalcao>(Confere), fecha()});
    p.roteiro.janela({foca("OrcamentoNumero"), digita("OR-00000011/a0"), tecla(Qt::Key_Return),
                      tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
    p.roteiro.responde("SIM");  // the quotation's customer and amount
    p.roteiro.responde("OK");   // the line short of balance
    p.roteiro.responde("SIM");  // leave
    if (Devolve) p.roteiro.responde("OK");  // put back
    AbreCaixaBalcao(login);
  }
  TLoginCaixa login;
  kvtest::GuardaLogin login_;
  GuardaGlobal h1{CodigoFilizola}, h2{CodigoToledo}, h4{DescontoMaximo}, h5{TipoPrecoAplicar},
      h6{kvtest::DireitosDoLogado()}, h7{Variaveis->ListaConfigLocal}, h8{NomePrecoVenda}, h9{NomePrecoPromocao},
      h10{NomePrecoRevenda}, h11{NomePrecoPromocaoRevenda}, h12{EnviarCaixaPapel}, h13{NumeroMaquina},
      h15{TabelaBalcaoMaquina}, h16{TemSerie};
};

TEST_F(BalcaoTelaTest, AbreComPadroesEEntraItensPorTodosOsCaminhos) {
  produto("00123", 50);
  produto("55", 50, "codigofornecedor='7890000000055',precovenda=7");
  produto("20001", 50, "precovenda=4");
  produto("K1", 50, "precovenda=2");
  produto("K2", 50, "precovenda=3");
  p.executa("insert into estoquereferencia (id_estoque,Codigobarra) select recno,'7891112223334' from estoque where "
            "codigo='1'");
  p.executa(
      "insert into kit (kitcodigo,empresa,codigoproduto,tipopreco,valor,kitdoubleqtde) values "
      "('KIT1','LOJA','K1','1',0,2),('KIT1','LOJA','K2','1',0,1)");
  CodigoFilizola = "2";
  p.roteiro.janela({comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->windowTitle(), "Balcão");
                      EXPECT_EQ(j->NomeCliente->text().toStdString(), " Cliente Padrão");
                      EXPECT_EQ(j->NomeVendedor->text().toStdString(), " Zé");
                      EXPECT_EQ(j->NumCaixa->text().toStdString(), "07");
                      EXPECT_EQ(j->PnProduto->text().toStdString(), "  Balcão Livre");
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "0,00");
                      // With balcaoprecotodos the four price names, the first one the note's kind.
                      EXPECT_EQ(j->CbTipoPreco->count(), 4);
                      EXPECT_EQ(j->CbTipoPreco->currentText(), "Venda");
                      EXPECT_EQ(j->Estado.TipoPreco, "1");
                      EXPECT_TRUE(j->PnEmpresaBalcao->isVisible());
                    }),
                    entra("1"), entra("*3"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->QtdeDisplay->text().toStdString(), "3");
                      EXPECT_TRUE(j->DEntrada->text().isEmpty());
                    }),
                    entra("123"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->QtdeDisplay->text().toStdString(), "1");
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "40,00");
                    }),
                    entra("7891112223334"), entra("7890000000055"), entra("2000100012345"), entra("*2"),
                    entra("kit1"), entra("999"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      // 10 + 30 + 10 + 7 + 4 + (2×2×2 + 2×3) = 75,00; the refused code changes nothing.
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "75,00");
                      EXPECT_EQ(j->TotalItens->text().toStdString(), "13");
                      EXPECT_EQ(j->DEntrada->text().toStdString(), "999");
                    }),
                    fecha()});
  p.roteiro.responde("OK");   // the code that names no product
  p.roteiro.responde("SIM");  // leaving with items
  AbreCaixaBalcao(login);
  EXPECT_TRUE(itensGravados().isEmpty());  // the note left unfinished is discarded
  const QStringList t = textos();
  ASSERT_GE(t.size(), 2);
  EXPECT_TRUE(t[0].startsWith("Ana Ítem = 999")) << t[0].toStdString();
  EXPECT_TRUE(t[0].contains("não foi encontrado no cadastro de estoque desta empresa")) << t[0].toStdString();
  EXPECT_TRUE(t[1].startsWith("Ana, Foram Feitos Lançamentos porém não foi concluído a Venda."));
}

// A reference barcode that another company of the group registered first for
// its own product still enters this company's product at the counter.
TEST_F(BalcaoTelaTest, ReferenciaDeOutraEmpresaNaoEscondeADaLoja) {
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) values "
            "('FILIAL','9','Produto da filial','UN',50,'Produto','S',99)");
  p.executa("insert into estoquereferencia (id_estoque,Codigobarra) select recno,'7891112223334' from estoque "
            "order by empresa<>'FILIAL'");
  p.roteiro.janela({entra("7891112223334"), comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "10,00");
                      EXPECT_EQ(j->TotalItens->text().toStdString(), "1");
                    }),
                    fecha()});
  p.roteiro.responde("SIM");  // leaving with items
  AbreCaixaBalcao(login);
  const QStringList t = textos();
  ASSERT_EQ(t.size(), 1);
  EXPECT_TRUE(t[0].startsWith("Ana, Foram Feitos Lançamentos porém não foi concluído a Venda.")) << t[0].toStdString();
}

// The keypad over the quantity panel reads the quantity the Brazilian way: a
// "12.5" is refused with its reason and leaves 1 (never 125), "1.234,5" sets it.
TEST_F(BalcaoTelaTest, QuantidadeDoTecladoLidaComVirgulaEMilhar) {
  p.roteiro.janela({comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(QApplication::activeWindow(), j);
                      clicaPelaTela(j->QtdeDisplay);
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                      EXPECT_EQ(j->QtdeDisplay->text(), "1");
                      EXPECT_EQ(j->Venda.QtdeMultiplicar, 1);
                      clicaPelaTela(j->QtdeDisplay);
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                      EXPECT_DOUBLE_EQ(j->Venda.QtdeMultiplicar, 1234.5);
                    }),
                    fecha()});
  for (const char* texto : {"1.23.5", "1.234,5"})
    p.roteiro.janela(comoJanela<TGeralTeclado>([texto](TGeralTeclado* k) {
      EXPECT_EQ(QApplication::activeWindow(), k);
      digitaPeloTeclado(QString::fromLatin1(texto));
      teclaPeloTeclado(Qt::Key_Return);
    }));
  AbreCaixaBalcao(login);
  ASSERT_EQ(textos().size(), 1);
  EXPECT_TRUE(textos()[0].contains("o campo [Quantidade] tem o ponto fora do lugar de milhar"))
      << textos()[0].toStdString();
}

// "*2.5" typed on the main keyboard: the point after "*" is the quantity's
// decimal comma.
TEST_F(BalcaoTelaTest, MultiplicadorComPontoDoTecladoPrincipal) {
  p.roteiro.janela({entra("*2.5"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { EXPECT_EQ(j->QtdeDisplay->text(), "2,5"); }),
                    entra("1"),
                    comoJanela<TCaixaBalcao>([this](TCaixaBalcao*) {
                      EXPECT_EQ(itensGravados(), QStringList{"1|2.5|25|B"});
                      EXPECT_TRUE(textos().isEmpty()) << textos().join('|').toStdString();
                    }),
                    fecha()});
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
}

// The product list of a note with no customer asks for the customer first, then
// enters the product chosen.
TEST_F(BalcaoTelaTest, ListaDeProdutosSemClientePedeOClientePrimeiro) {
  p.executa("update configgrla0 set balcaocliente=''");
  p.executa("insert into cliente (Fantasia,nome,preco,vendedor,ativo,limitecredito) values "
            "('Maria Lima','Maria Lima','0','','S',0)");
  p.roteiro.janela({tecla(Qt::Key_F2), comoJanela<TCaixaBalcao>([this](TCaixaBalcao* j) {
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                      EXPECT_EQ(j->Venda.Cliente, "Maria Lima");
                      EXPECT_EQ(j->NomeCliente->text(), " Maria Lima");
                      EXPECT_EQ(itensGravados(), QStringList{"1|1|10|B"});
                    }),
                    fecha()});
  p.roteiro.janela(comoJanela<TVidaCliente>([](TVidaCliente* v) {
    v->NomePesquisaCliente->setText(QStringLiteral("Maria Lima"));
    v->SigaClienteClick();
    v->SigaClienteClick();
  }));
  p.roteiro.janela({comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                      j->DbgProduto->setFocus();
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  p.roteiro.responde("SIM");  // leaving with items
  AbreCaixaBalcao(login);
}

// A click on the customer's name or on its picture opens the customer choice,
// and the customer chosen there becomes the note's.
TEST_F(BalcaoTelaTest, CliqueNoNomeOuNaFiguraDoClienteEscolheOCliente) {
  p.executa("insert into cliente (Fantasia,nome,preco,vendedor,ativo,limitecredito) values "
            "('Maria Lima','Maria Lima','0','','S',0),('Rui Costa','Rui Costa','0','','S',0)");
  p.roteiro.janela({comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      escolheCliente(QStringLiteral("Maria Lima"));
                      clicaPelaTela(j->NomeCliente);
                      EXPECT_EQ(j->Venda.Cliente, "Maria Lima");
                      EXPECT_EQ(j->NomeCliente->text(), " Maria Lima");
                      escolheCliente(QStringLiteral("Rui Costa"));
                      clicaPelaTela(j->ImagemCliente);
                      EXPECT_EQ(j->Venda.Cliente, "Rui Costa");
                    }),
                    fecha()});
  AbreCaixaBalcao(login);
}

// The customer's own seller comes with him under the network option
// caixausarvendedorcliente, as at the till; the workstation's list of options
// does not decide it.
TEST_F(BalcaoTelaTest, VendedorDoClientePelaOpcaoDeRede) {
  p.executa("insert into cliente (Fantasia,nome,preco,vendedor,ativo,limitecredito) values "
            "('Maria Lima','Maria Lima','0','Bia','S',0)");
  const auto escolhe = [this](bool rede, bool local, const char* vendedor) {
    p.executa("delete from cfblob where nome='caixausarvendedorcliente'");
    if (rede) p.executa("insert into cfblob (nome,status) values ('caixausarvendedorcliente','T')");
    Variaveis->ListaConfigLocal.removeAll("caixausarvendedorcliente");
    if (local) Variaveis->ListaConfigLocal << "caixausarvendedorcliente";
    p.roteiro.limpa();
    p.roteiro.janela({comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                        escolheCliente(QStringLiteral("Maria Lima"));
                        clicaPelaTela(j->NomeCliente);
                        EXPECT_EQ(j->Venda.Cliente, "Maria Lima");
                        EXPECT_EQ(j->Venda.Vendedor, vendedor);
                        EXPECT_EQ(j->NomeVendedor->text(), QString(u' ' + QString::fromUtf8(vendedor)));
                      }),
                      fecha()});
    AbreCaixaBalcao(login);
  };
  escolhe(true, false, "Bia");
  escolhe(false, true, "Zé");
}

// A click on the date, the time or their pictures opens the calendar, bound
// to no field; the right button on a control opens the help topic named after
// it, and does nothing else of that control.
TEST_F(BalcaoTelaTest, CalendarioNaDataENaHoraEAjudaNoBotaoDireito) {
  AjudaDeTeste ajuda;
  int calendarios = 0;
  p.roteiro.janela({comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      for (QWidget* w : {static_cast<QWidget*>(j->DataNow), static_cast<QWidget*>(j->HoraNow),
                                         static_cast<QWidget*>(j->ImCalendario),
                                         static_cast<QWidget*>(j->ImRelogioX)}) {
                        p.roteiro.janela(comoJanela<TCalendario>([&](TCalendario* c) {
                          ++calendarios;
                          c->BtEscClick(c);
                        }));
                        clicaPelaTela(w);
                      }
                      EXPECT_EQ(calendarios, 4);
                      QWindow* janela = j->windowHandle();
                      for (QWidget* w : {static_cast<QWidget*>(j->BalcaoPagar), static_cast<QWidget*>(j->NomeCliente)})
                        QTest::mouseClick(janela, Qt::RightButton, Qt::NoModifier,
                                          janela->mapFromGlobal(w->mapToGlobal(w->rect().center())));
                      EXPECT_EQ(ajuda.Topicos(), (QStringList{"BalcaoPagar", "NomeCliente"}));
                      EXPECT_EQ(ajuda.Abertos.value(0).toLocalFile(), ajuda.Pagina());
                      EXPECT_FALSE(j->PnPrevia->isVisible());
                      EXPECT_EQ(j->Venda.Cliente, "Cliente Padrão");
                    }),
                    fecha()});
  AbreCaixaBalcao(login);
}

TEST_F(BalcaoTelaTest, RecusasDaEntradaEDoTipoDePreco) {
  CodigoFilizola = "2";
  const auto limpa = comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { j->DEntrada->clear(); });
  p.roteiro.janela({entra("*0"),
                    // The refused entry keeps its text.
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { EXPECT_EQ(j->DEntrada->text().toStdString(), "*0"); }),
                    limpa, entra("*-2"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->QtdeDisplay->text().toStdString(), "1");
                      EXPECT_EQ(j->DEntrada->text().toStdString(), "*-2");
                      j->DEntrada->clear();
                    }),
                    entra("2999912345678"), limpa,
                    // A "." after "*", of the keypad or of the main keyboard, is the
                    // decimal comma; in a code it stays.
                    foca("DEntrada"), kv::teste::digitaNoTecladoNumerico("*2.5"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->DEntrada->text().toStdString(), "*2,5");
                      j->DEntrada->clear();
                    }),
                    kv::teste::digita("*3.5"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->DEntrada->text().toStdString(), "*3,5");
                      j->DEntrada->clear();
                    }),
                    kv::teste::digita("7.1"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->DEntrada->text().toStdString(), "7.1");
                      j->DEntrada->clear();
                      // An empty note may change its price kind.
                      j->CbTipoPrecoChange(1);
                      EXPECT_EQ(j->Estado.TipoPreco, "2");
                      j->CbTipoPreco->setCurrentIndex(1);
                    }),
                    entra("1"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      // Promotion price of product 1.
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "8,00");
                      // With items the price kind stays, and so does the company.
                      j->CbTipoPrecoChange(0);
                      EXPECT_EQ(j->CbTipoPreco->currentIndex(), 1);
                      EXPECT_EQ(j->Estado.TipoPreco, "2");
                      j->CbEmpresaBalcao->addItem("FILIAL");
                      j->CbEmpresaBalcao->setCurrentText("FILIAL");
                      j->CbEmpresaBalcaoChange(0);
                      EXPECT_EQ(j->CbEmpresaBalcao->currentText(), "LOJA");
                      EXPECT_EQ(j->Estado.Empresa, "LOJA");
                    }),
                    fecha()});
  p.roteiro.responde("OK");
  p.roteiro.responde("OK");
  p.roteiro.responde("OK");
  p.roteiro.responde("OK");
  p.roteiro.responde("OK");
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
  EXPECT_EQ(textos().mid(0, 5).join(" | ").toStdString(),
            (QStringList{"Ana, Informe a Quantidade a multiplicar !!!",
                         "Ana, a Quantidade a multiplicar não pode ser negativa !!!",
                         "Ana, Código do produto Filizola não Existe.",
                         "Ana, não é possível alterar o tipo de preço uma vez já iniciada a venda de produtos !!!",
                         "Ana, não é possível alterar a empresa padrão com itens pendentes."}).join(" | ").toStdString());
}

// With the right to see the movements, the counter's button opens the movement
// documents over the counter, which comes back after them.
TEST_F(BalcaoTelaTest, MovimentoAbreOsDocumentosSobreOBalcao) {
  kvtest::DireitosDoLogado() << "movimentover"
                           << "vendaver";
  p.roteiro.janela({comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_TRUE(j->BalcaoMovimento->isEnabled());
                      j->BalcaoMovimento->click();
                      EXPECT_EQ(MovimentoEstoqueAberto(), nullptr);
                    }),
                    fecha()});
  p.roteiro.janela({comoJanela<TEstoqueSaida>([](TEstoqueSaida* t) {
                      EXPECT_EQ(t->CbTipo->currentText(), "Venda");
                      EXPECT_EQ(QApplication::activeWindow(), t);
                    }),
                    saiDoMovimento(p.roteiro)});
  AbreCaixaBalcao(login);
}

TEST_F(BalcaoTelaTest, ClienteComPrecoProprioFixaOTipo) {
  p.executa("update cliente set preco='2' where fantasia='Cliente Padrão'");
  p.roteiro.janela({comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->CbTipoPreco->currentText(), "Promoção");
                      EXPECT_FALSE(j->CbTipoPreco->isEnabled());
                      EXPECT_EQ(j->Estado.TipoPreco, "2");
                    }),
                    fecha()});
  AbreCaixaBalcao(login);
}

// The default customer's trade name borne by another shop's customer too
// (FILIAL's, entered first, with the resale price): the counter of LOJA takes
// its own customer's price kind.
TEST_F(BalcaoTelaTest, TipoDePrecoDoClienteDaEmpresaDoBalcao) {
  p.executa("delete from cliente");
  p.executa("insert into cliente (Fantasia,preco,cgc,cpf,empresa) values ('Cliente Padrão','3','','','FILIAL'),"
            "('Cliente Padrão','2','','','LOJA')");
  p.roteiro.janela({comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->CbTipoPreco->currentText(), "Promoção");
                      EXPECT_EQ(j->Estado.TipoPreco, "2");
                    }),
                    fecha()});
  AbreCaixaBalcao(login);
}

TEST_F(BalcaoTelaTest, NotaRecuperadaDepoisDoLoginETrocaNoTotal) {
  // Three items left by a crash, one of them goods returned: the first opening
  // after the login shows them with the header's customer and seller.
  login.CaixaFechado = false;
  p.executa("insert into cfbalcaoa0 (cliente,vendedor) values ('Cliente Padrão','Bia')");
  p.executa("insert into " + itens() +
            " (codigo,descricao,qtde,precovenda,total,vldesconto,tipo,imprimiu,empresa) values "
            "('1','Produto 1',1,80,80,10,'B','N','LOJA'),('1','Produto 1',2,10,20,0,'B','N','LOJA'),"
            "('1','Produto 1',1,30,30,0,'D','T','LOJA')");
  p.roteiro.janela({comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->NomeVendedor->text().toStdString(), " Bia");
                      EXPECT_EQ(j->DbgVenda->DataSet()->RecordCount(), 3);
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "70,00");
                      EXPECT_EQ(j->PreviaTotal->text().toStdString(), "80,00");
                      EXPECT_EQ(j->DescontoBalcaoConcedido->text().toStdString(), "9,09");
                      EXPECT_EQ(j->TotalItens->text().toStdString(), "3");
                      EXPECT_DOUBLE_EQ(double(j->Venda.CreditoTroca), 30);
                    }),
                    // Leaving, answered "NAO": the screen stays with its items.
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_FALSE(j->CloseQuery());
                      EXPECT_EQ(j->DbgVenda->DataSet()->RecordCount(), 3);
                    }),
                    fecha()});
  p.roteiro.responde("NAO");  // stays
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
  EXPECT_TRUE(itensGravados().isEmpty());
}

TEST_F(BalcaoTelaTest, DescontoNoItemDentroEAcimaDoLimiteComLiberacao) {
  DescontoMaximo = 10;
  QStringList liberacoes;
  DefineLiberacaoSupervisor([&](const QString&, const QString& Direito, const QString& Preposto, quint8, int, double,
                                const QString& Mensagem) {
    EXPECT_TRUE(Preposto.isEmpty());
    liberacoes << Direito + ": " + Mensagem;
    return liberacoes.size() != 2;  // the second release is refused
  });
  p.roteiro.janela(
      {entra("*2"), entra("1"),
       // F10 opens the panel on the item: 2 × 10,00.
       tecla(Qt::Key_F10),
       comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
         EXPECT_TRUE(j->PnDesconto->isVisible());
         EXPECT_EQ(j->DbCodigo->text().toStdString(), "1");
         EXPECT_TRUE(j->DbCodigo->isReadOnly());
         EXPECT_EQ(j->DbValorTotal->text().toStdString(), "20,00");
         EXPECT_TRUE(j->DescontoP->hasFocus());
       }),
       // 2,00 is 10 % of 20,00: within the limit, no release; its whole percentage 10.
       digitaNoPainel("DescontoR", "2,00"),
       comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { EXPECT_EQ(j->DescontoP->text().toStdString(), "10,00"); }),
       // 15 % asks the release (given): 3,00.
       digitaNoPainel("DescontoP", "15"),
       comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { EXPECT_EQ(j->DescontoR->text().toStdString(), "3,00"); }),
       // A surcharge of 10 % of the unit price; Enter there posts and closes.
       digitaNoPainel("AcrescimoP", "10"),
       comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
         EXPECT_FALSE(j->PnDesconto->isVisible());
         EXPECT_EQ(j->TotalDisplay->text().toStdString(), "18,00");  // 20,00 − 3,00 + 1,00
       }),
       // 30 % refused by the supervisor: the percentage back to 0.
       tecla(Qt::Key_F10), digitaNoPainel("DescontoP", "30"),
       comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
         EXPECT_EQ(j->DescontoP->text().toStdString(), "0,00");
         // F10 again closes the panel without applying anything.
         int k = VK_F10;
         j->DEntradaKeyDown(j->DEntrada, k, 0);
         EXPECT_FALSE(j->PnDesconto->isVisible());
         EXPECT_EQ(j->TotalDisplay->text().toStdString(), "18,00");
       }),
       // A value not below the item's total: released, then refused.
       tecla(Qt::Key_F10), digitaNoPainel("DescontoR", "20"),
       comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
         EXPECT_EQ(j->DescontoR->text().toStdString(), "0,00");
         j->DescontoSaidaClick(j->DescontoSaida);
         EXPECT_EQ(j->TotalDisplay->text().toStdString(), "18,00");
       }),
       fecha()});
  p.roteiro.responde("OK");  // the value refused
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
  DefineLiberacaoSupervisor({});
  // Passing over the percentage already released, unchanged, asks nothing
  // again: the value above the total asks the third.
  ASSERT_EQ(liberacoes.size(), 3);
  EXPECT_EQ(liberacoes[0],
            "CaixaDesconto: Liberada Desconto superior ao Configurado o Cliente(a) Cliente Padrão Produto:1 Desconto "
            "de 15% sobre Preço Venda:10,00");
  EXPECT_TRUE(textos().contains("Ana, o valor do desconto tem que ser menor que o valor do produto !!!"));
}

// A discount given in money of just the maximum asks no release, as the same
// percentage typed does not: 4,90 of 7 × 10,00 is the 7 % allowed (in double
// 7,000000000000001), and 2,20 of 20,00 the 11 % allowed; a cent more asks it.
TEST_F(BalcaoTelaTest, DescontoEmDinheiroDoLimiteNaoPedeLiberacao) {
  const struct {
    const char *qtde, *valor;
    double maximo;
    int liberacoes;
  } casos[] = {{"*7", "4,90", 7, 0}, {"*2", "2,20", 11, 0}, {"*7", "4,91", 7, 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    DescontoMaximo = c.maximo;
    int liberacoes = 0;
    DefineLiberacaoSupervisor([&](const QString&, const QString&, const QString&, quint8, int, double,
                                  const QString&) {
      ++liberacoes;
      return true;
    });
    p.roteiro.janela({entra(c.qtde), entra("1"), tecla(Qt::Key_F10), digitaNoPainel("DescontoR", c.valor),
                      comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                        EXPECT_EQ(j->DescontoR->text().toStdString(), c.valor);
                        int k = VK_F10;
                        j->DEntradaKeyDown(j->DEntrada, k, 0);
                      }),
                      fecha()});
    p.roteiro.responde("SIM");  // leaving with items
    AbreCaixaBalcao(login);
    DefineLiberacaoSupervisor({});
    EXPECT_EQ(liberacoes, c.liberacoes);
    p.executa("delete from " + itens());
  }
}

// A discount given in money keeps its percentage whole (10,00 of 300,00 is
// 3 %); passing over that percentage unchanged keeps the money as it was
// given, never recomputed from the rounded figure (3 % would be 9,00).
TEST_F(BalcaoTelaTest, PercentualMostradoSemMudarNaoRecalculaODesconto) {
  QStringList descontos;
  p.roteiro.janela({entra("*30"), entra("1"), tecla(Qt::Key_F10), digitaNoPainel("DescontoR", "10,00"),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return),
                    comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      EXPECT_FALSE(j->PnDesconto->isVisible());
                      descontos << linhas("select concat(cast(vldesconto as double)) from " + itens());
                    }),
                    tecla(Qt::Key_F10),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_TRUE(j->DescontoP->hasFocus());
                      EXPECT_EQ(j->DescontoP->text(), "3,00");
                    }),
                    foca("DescontoR"), foca("AcrescimoP"), foca("DescontoP"), tecla(Qt::Key_Return),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { EXPECT_EQ(j->DescontoR->text(), "10,00"); }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return),
                    comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      EXPECT_FALSE(j->PnDesconto->isVisible());
                      descontos << linhas("select concat(cast(vldesconto as double)) from " + itens());
                    }),
                    fecha()});
  p.roteiro.responde("SIM");  // leaving with items
  AbreCaixaBalcao(login);
  EXPECT_EQ(descontos, (QStringList{"10", "10"}));
}

// With the real release window: a seller who holds CaixaDesconto himself gives
// a discount above the limit without the window, and the log names the item.
TEST_F(BalcaoTelaTest, DescontoAcimaDoLimiteSemJanelaParaQuemTemODireito) {
  DescontoMaximo = 10;
  p.executa("insert into vendedor (id_vendedor,apelido,nome,tipousuario) values (92,'Ana','Ana','VENDEDOR')");
  p.executa("insert into vensenblob (id_vendedor,nome,status) values (92,'caixadesconto','T')");
  InstalaLiberacaoSupervisor();
  p.roteiro.janela({entra("*2"), entra("1"), tecla(Qt::Key_F10), digitaNoPainel("DescontoP", "15"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { EXPECT_EQ(j->DescontoR->text(), "3,00"); }),
                    fecha()});
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
  DefineLiberacaoSupervisor({});
  EXPECT_EQ(valor("select count(*) from " + TabelaLogAtual +
                  " where operacao='Liberação de Desconto' and detalhe like '%Produto:1 Desconto de 15%'"),
            "1");
}

// A discount of 0 % typed over one given in money takes the money off too.
TEST_F(BalcaoTelaTest, DescontoZeroPorCentoZeraOValor) {
  p.roteiro.janela({entra("*2"), entra("1"), tecla(Qt::Key_F10), digitaNoPainel("DescontoR", "2,00"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      ASSERT_EQ(j->DescontoP->text().toStdString(), "10,00");
                    }),
                    digitaNoPainel("DescontoP", "0"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->DescontoR->text().toStdString(), "0,00");
                      j->DescontoSaidaClick(j->DescontoSaida);
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "20,00");
                    }),
                    fecha()});
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
}

// The item's surcharge in R$ is read as the shop writes it: "1.5.0" is refused
// naming the field and keeps the panel open; "1.50" is added to the item as 1,50.
TEST_F(BalcaoTelaTest, AcrescimoEmReaisDoItemLidoComoALojaEscreve) {
  const auto acrescimo = [](const QString& valor) {
    return [valor](QObject* j) {
      foca("AcrescimoR")(j);
      static_cast<TCaixaBalcao*>(j)->AcrescimoR->clear();
      digita(valor)(j);
      tecla(Qt::Key_Return)(j);
    };
  };
  p.roteiro.janela({entra("*2"), entra("1"), tecla(Qt::Key_F10), acrescimo("1.5.0"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_TRUE(j->PnDesconto->isVisible());
                      EXPECT_EQ(j->AcrescimoR->text().toStdString(), "0");
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "20,00");
                    }),
                    acrescimo("1.50"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_FALSE(j->PnDesconto->isVisible());
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "21,50");
                    }),
                    fecha()});
  p.roteiro.responde("OK");  // the refusal
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
  ASSERT_FALSE(textos().isEmpty());
  EXPECT_EQ(textos().front(), "Ana, o campo [Acréscimo R$] tem o ponto fora do lugar de milhar, digite como 1.234,56 !!!");
}

// A product sold by volume: the measurements make the quantity and go whole
// at the end of the 80 characters of the item's description, the description
// giving way to them; a description typed in the panel is the item's.
TEST_F(BalcaoTelaTest, MedidasInteirasNaDescricaoEDescricaoDigitadaNoPainel) {
  Variaveis->ListaConfigLocal << "usarmetrocubico";
  const QString longa = QStringLiteral("Vidro temperado incolor de oito milimetros com polimento reto ABC");
  ASSERT_EQ(longa.size(), 65);
  p.executa("update estoque set descricao='" + longa + "' where codigo='1'");
  const QString medidas = QStringLiteral(" [L=1,5 A=2 E=1 Q=3]");
  p.roteiro.janela({entra("1"), tecla(Qt::Key_F10), digitaNoPainel("DbAltura", "2"),
                    digitaNoPainel("DbLargura", "1,5"), digitaNoPainel("DbEspessura", "1"),
                    digitaNoPainel("DbQtde", "3"),
                    comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      EXPECT_EQ(j->DbQuantidade->text(), "9");
                      EXPECT_EQ(j->DbProduto->text(), longa.left(80 - medidas.size()) + medidas);
                      EXPECT_TRUE(j->DescontoP->hasFocus());
                    }),
                    digitaNoPainel("AcrescimoR", "0"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { EXPECT_FALSE(j->PnDesconto->isVisible()); }),
                    tecla(Qt::Key_F10), foca("DbProduto"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { j->DbProduto->clear(); }),
                    digita("Porta de vidro"), foca("DescontoP"), digitaNoPainel("AcrescimoR", "0"),
                    comoJanela<TCaixaBalcao>([this](TCaixaBalcao*) {
                      EXPECT_EQ(valor("select concat(descricao,'|',cast(qtde as double),'|',cast(total as double)) "
                                      "from " + itens()),
                                "Porta de vidro|9|90");
                    }),
                    fecha()});
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
}

// The quantity the measurements give takes the stock as a typed one does: 3 x 3
// of a product with 5 in stock is refused, told, and the item keeps its 1 with
// the focus on the measurements; 3 x 1 goes.
TEST_F(BalcaoTelaTest, MedidasConferemOSaldo) {
  Variaveis->ListaConfigLocal << "usarmetrocubico";
  p.executa("update estoque set saldo=5 where codigo='1'");
  p.roteiro.janela({entra("1"), tecla(Qt::Key_F10), digitaNoPainel("DbAltura", "3"),
                    digitaNoPainel("DbLargura", "3"), digitaNoPainel("DbEspessura", "1"),
                    digitaNoPainel("DbQtde", "1"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->DbQuantidade->text(), "1");
                      EXPECT_TRUE(j->DbQtde->hasFocus());
                    }),
                    digitaNoPainel("DbLargura", "1"), digitaNoPainel("DbEspessura", "1"),
                    digitaNoPainel("DbQtde", "1"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->DbQuantidade->text(), "3");
                      EXPECT_TRUE(j->DescontoP->hasFocus());
                    }),
                    digitaNoPainel("AcrescimoR", "0"),
                    comoJanela<TCaixaBalcao>([this](TCaixaBalcao*) {
                      EXPECT_EQ(valor("select concat(cast(qtde as double),'|',cast(total as double)) from " + itens()),
                                "3|30");
                    }),
                    fecha()});
  p.roteiro.responde("OK");   // the balance refused
  p.roteiro.responde("NÃO");  // no recount
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
  EXPECT_TRUE(textos().contains("Ana, Solicitado [ 9 ] Disponível [ 5 ] !!!")) << textos().join('\n').toStdString();
}

TEST_F(BalcaoTelaTest, CoresDoTemaEPainelArrastadoPeloTitulo) {
  GuardaGlobal cor{Variaveis->CorSolida};
  Variaveis->CorSolida = {0x804000, clYellow};
  p.roteiro.janela(
      {comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
         // The labels in the theme's colours, the total in its font colour.
         for (QWidget* w : {static_cast<QWidget*>(j->LbOperador), static_cast<QWidget*>(j->LbCodigoEntrada),
                            static_cast<QWidget*>(j->LbDescontoPer)}) {
           EXPECT_EQ(w->palette().color(QPalette::Window), kv::CorQt(0x804000)) << w->objectName().toStdString();
           EXPECT_EQ(w->palette().color(QPalette::WindowText), kv::CorQt(clYellow)) << w->objectName().toStdString();
         }
         EXPECT_EQ(j->TotalDisplay->palette().color(QPalette::WindowText), kv::CorQt(clYellow));
         EXPECT_EQ(j->LbTotalBalcao->text().toStdString(), "Total em R$");
       }),
       entra("1"), tecla(Qt::Key_F10),
       comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
         ASSERT_TRUE(j->PnDesconto->isVisible());
         // What only shows a value is silver; what is typed into is white.
         for (QLineEdit* e : {j->DbQuantidade, j->DbDescontoUnitario, j->DbValorTotal, j->DbCodigo, j->DbAltura,
                              j->DbLargura, j->DbEspessura, j->DbQtde, j->DbProduto})
           EXPECT_EQ(kv::CorControle(e), clSilver) << e->objectName().toStdString();
         for (QLineEdit* e : {j->DescontoR, j->AcrescimoP, j->AcrescimoR})
           EXPECT_EQ(kv::CorControle(e), kv::CorWindows(kv::CorQt(clWindow))) << e->objectName().toStdString();
         EXPECT_EQ(kv::CorControle(j->DescontoP), CorCampoFocado);
         // The title drags the panel: it moves by the mouse's way when let go.
         const QPoint antes = j->PnDesconto->pos();
         QTest::mousePress(j->Label3, Qt::LeftButton, {}, QPoint(5, 5));
         QTest::mouseMove(j->Label3, QPoint(45, 25));
         EXPECT_EQ(j->PnDesconto->pos(), antes);
         QTest::mouseRelease(j->Label3, Qt::LeftButton, {}, QPoint(45, 25));
         EXPECT_EQ(j->PnDesconto->pos(), antes + QPoint(40, 20));
         // Dragged beyond the screen, it stays inside.
         QTest::mousePress(j->Label3, Qt::LeftButton, {}, QPoint(5, 5));
         QTest::mouseRelease(j->Label3, Qt::LeftButton, {}, QPoint(-5000, -5000));
         EXPECT_EQ(j->PnDesconto->pos(), QPoint(0, 0));
       }),
       fecha()});
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
}

TEST_F(BalcaoTelaTest, DescontoSemItensEPromocaoDeIdaEVolta) {
  Variaveis->ListaConfigLocal << "balcaoalternapreco";
  // The preview's cash (the header's pagamento1) is the amount due after each
  // switch, whatever was typed there before.
  const auto dinheiro = [this] { return valor("select concat(cast(pagamento1 as double)) from cfbalcaoa0"); };
  p.roteiro.janela({tecla(Qt::Key_F10), entra("*2"), entra("1"),
                    comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "20,00");
                      p.executa("update cfbalcaoa0 set pagamento1=5");
                      j->DescontoEspecialClick(j->DescontoEspecial);
                      EXPECT_EQ(j->DescontoEspecial->text().toStdString(), "&Acrescimo");
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "16,00");
                      EXPECT_EQ(j->CaixaDb()->BalcaoMaq.FieldByName("tipopreco")->AsString(), "P");
                      EXPECT_EQ(dinheiro(), "16");
                      j->DescontoEspecialClick(j->DescontoEspecial);
                      EXPECT_EQ(j->DescontoEspecial->text().toStdString(), "&Desconto");
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "20,00");
                      EXPECT_EQ(dinheiro(), "20");
                    }),
                    fecha()});
  p.roteiro.responde("OK");
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
  EXPECT_EQ(textos().value(0), "Ana, não existem itens lançados para dar desconto !!!");
}

// The switch to promotion prices moves every item of the note, goods given
// back and removed rows too.
TEST_F(BalcaoTelaTest, PromocaoAlcancaDevolvidosERemovidos) {
  Variaveis->ListaConfigLocal << "balcaoalternapreco";
  const auto linhasDoBalcao = [this] {
    return linhas("select concat_ws('|',tipo,imprimiu,cast(precovenda as double),cast(total as double),tipopreco) "
                  "from " + itens() + " order by recno");
  };
  p.roteiro.janela({entra("*2"), entra("1"), comoJanela<TCaixaBalcao>([this, linhasDoBalcao](TCaixaBalcao* j) {
                      p.executa("insert into " + itens() +
                                " (codigo,descricao,qtde,precovenda,total,tipo,imprimiu) values "
                                "('1','Produto 1',1,10,10,'D','N'),('1','Produto 1',1,10,10,'B','E')");
                      j->DescontoEspecialClick(j->DescontoEspecial);
                      EXPECT_EQ(linhasDoBalcao(), (QStringList{"B|N|8|16|P", "D|N|8|8|P", "B|E|8|8|P"}));
                      // Goods given back count against the note: 16 - 8.
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "8,00");
                      j->DescontoEspecialClick(j->DescontoEspecial);
                      EXPECT_EQ(linhasDoBalcao(), (QStringList{"B|N|10|20|", "D|N|10|10|", "B|E|10|10|"}));
                    }),
                    fecha()});
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
}

// The switch to promotion prices gives each line's commission on its new total
// rounded once to the cent: 7% of 1,50 (0,105) is 0,11 and of 10,00 back is
// 0,70, where the product in double (0,10499...) came to 0,10.
TEST_F(BalcaoTelaTest, PromocaoArredondaAComissaoDoNovoTotal) {
  Variaveis->ListaConfigLocal << "balcaoalternapreco";
  const auto comissao = [this] { return valor("select concat(cast(vlcomissao as double)) from " + itens()); };
  p.roteiro.janela({entra("1"), comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      p.executa("update estoque set precopromocao=1.5 where codigo='1'");
                      p.executa("update " + itens() + " set comissao=7");
                      j->DescontoEspecialClick(j->DescontoEspecial);
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "1,50");
                      EXPECT_EQ(comissao(), "0.11");
                      j->DescontoEspecialClick(j->DescontoEspecial);
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "10,00");
                      EXPECT_EQ(comissao(), "0.7");
                    }),
                    fecha()});
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
}

// The client's credit left follows the note: 100,00 before the first item, an
// item of 10,00 leaves 90,00, and a unit of 10,00 given back in the exchange
// window brings it back to 100,00, where the panel lost its figure ("Saldo = ")
// at the first item.
TEST_F(BalcaoTelaTest, SaldoDoClienteSegueANotaEATroca) {
  Variaveis->ListaConfigLocal << "exibirlimite";
  kvtest::DireitosDoLogado() << "caixatrocaproduto";
  p.executa("update cliente set LimiteCredito=100 where Fantasia='Cliente Padrão'");
  produto("2", 50, "precopromocao=0");
  p.roteiro.janela(
      {comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { EXPECT_EQ(j->PnSaldo->text().toStdString(), "Saldo = 100,00"); }),
       entra("1"), comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
         EXPECT_EQ(j->PnSaldo->text().toStdString(), "Saldo = 90,00");
         j->BtCaixaTrocaClick(j);
       }),
       comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
         EXPECT_EQ(j->TotalDisplay->text().toStdString(), "0,00");
         EXPECT_EQ(j->PnSaldo->text().toStdString(), "Saldo = 100,00");
       }),
       fecha()});
  p.roteiro.janela(comoJanela<TCxTrocarProduto>([](TCxTrocarProduto* j) {
    j->CodigoTroca->setText("2");
    j->ProdutoEnter();
    j->SigaClick(j->EdTotal);
    j->Close();
  }));
  p.roteiro.responde("OK");  // item lançado
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
}

// Goods given back through the exchange window at 1,00 off each unit: 3 × 10,00
// is a credit of 27,00, and the switch to promotion prices and back reprices
// the line with its whole discount (3,00), so the credit is 27,00 again, where
// it came back as 29,00 (the discount of one unit taken off the line).
TEST_F(BalcaoTelaTest, PromocaoDeIdaEVoltaGuardaODescontoDaTroca) {
  Variaveis->ListaConfigLocal << "balcaoalternapreco";
  kvtest::DireitosDoLogado() << "caixatrocaproduto";
  produto("2", 50, "precopromocao=0");
  const QString troca = "select concat_ws('|',cast(qtde as double),cast(precovenda as double),"
                        "cast(vldesconto as double),cast(total as double)) from " +
                        itens() + " where tipo='D'";
  p.roteiro.janela({entra("*5"), entra("1"), comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { j->BtCaixaTrocaClick(j); }),
                    comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      EXPECT_EQ(valor(troca), "3|10|3|27");
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "23,00");
                      j->DescontoEspecialClick(j->DescontoEspecial);
                      EXPECT_EQ(valor(troca), "3|10|3|27");
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "13,00");
                      j->DescontoEspecialClick(j->DescontoEspecial);
                      EXPECT_EQ(valor(troca), "3|10|3|27");
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "23,00");
                    }),
                    fecha()});
  p.roteiro.janela(comoJanela<TCxTrocarProduto>([](TCxTrocarProduto* j) {
    j->CodigoTroca->setText("2");
    j->ProdutoEnter();
    j->QtdeTroca->setText("3");
    j->TrocaDesconto->setText("1");
    j->SigaClick(j->TrocaDesconto);
    EXPECT_EQ(j->EdTotal->text(), "27,00");
    j->SigaClick(j->EdTotal);
    j->Close();
  }));
  p.roteiro.responde("OK");  // item lançado
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
}

// The switch writes each line's total to the cent as every other road does: a
// half cent of 1,5 × 0,15 rounds up and the line's surcharge stays in it.
TEST_F(BalcaoTelaTest, PromocaoTotalizaALinhaComoAsOutrasEntradas) {
  Variaveis->ListaConfigLocal << "balcaoalternapreco";
  produto("3", 50, "precovenda=0.2,precopromocao=0.15");
  const auto linhasDoBalcao = [this] {
    return linhas("select concat_ws('|',codigo,cast(precovenda as double),cast(total as double)) from " + itens() +
                  " order by recno");
  };
  p.roteiro.janela({entra("1"), comoJanela<TCaixaBalcao>([this, linhasDoBalcao](TCaixaBalcao* j) {
                      p.executa("insert into " + itens() +
                                " (codigo,descricao,qtde,precovenda,vlacrescimo,total,tipo,imprimiu) values "
                                "('3','Produto 3',1.5,0.2,0,0.3,'B','N'),('1','Produto 1',2,10,1,21,'B','N')");
                      j->DescontoEspecialClick(j->DescontoEspecial);
                      EXPECT_EQ(linhasDoBalcao(), (QStringList{"1|8|8", "3|0.15|0.23", "1|8|17"}));
                      j->DescontoEspecialClick(j->DescontoEspecial);
                      EXPECT_EQ(linhasDoBalcao(), (QStringList{"1|10|10", "3|0.2|0.3", "1|10|21"}));
                    }),
                    fecha()});
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
}

// A box of 12 moves between its own sale and promotion prices, a box without a
// unit row, or whose row has no price of its own, between the product's for
// the units it holds (the pack of 6 went to 0,00); a product with no promotion
// price keeps its sale price.
TEST_F(BalcaoTelaTest, PromocaoDeCaixaESemPrecoDePromocao) {
  Variaveis->ListaConfigLocal << "balcaoalternapreco";
  produto("2", 50, "precovenda=5,precopromocao=0");
  p.executa("insert into estoqueunidade (id_estoque,unidade,qtde,precovenda,precopromocao) select recno,'CX',12,100,90 "
            "from estoque where codigo='1'");
  p.executa("insert into estoqueunidade (id_estoque,unidade,qtde,precovenda,precopromocao) select recno,'PC',6,0,0 "
            "from estoque where codigo='1'");
  const auto linhasDoBalcao = [this] {
    return linhas("select concat_ws('|',codigo,unidade,cast(precovenda as double),cast(total as double)) from " +
                  itens() + " order by recno");
  };
  p.roteiro.janela({entra("1"), comoJanela<TCaixaBalcao>([this, linhasDoBalcao](TCaixaBalcao* j) {
                      p.executa("insert into " + itens() +
                                " (codigo,descricao,unidade,qtderelacionada,qtde,precovenda,total,tipo,imprimiu) values "
                                "('1','Caixa','CX',12,2,100,200,'B','N'),('1','Fardo','FD',6,1,60,60,'B','N'),"
                                "('2','Produto 2','UN',0,3,5,15,'B','N'),('1','Pacote','PC',6,2,60,120,'B','N')");
                      j->DescontoEspecialClick(j->DescontoEspecial);
                      EXPECT_EQ(linhasDoBalcao(), (QStringList{"1|UN|8|8", "1|CX|90|180", "1|FD|48|48", "2|UN|5|15",
                                                               "1|PC|48|96"}));
                      j->DescontoEspecialClick(j->DescontoEspecial);
                      EXPECT_EQ(linhasDoBalcao(), (QStringList{"1|UN|10|10", "1|CX|100|200", "1|FD|60|60",
                                                               "2|UN|5|15", "1|PC|60|120"}));
                    }),
                    fecha()});
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
}

// The switch to promotion prices and back leaves a kit's components at the
// prices the kit gave them: a component at the kit's fixed 1,50, one the kit
// gives free and one of the kit's price kind stay so, where they took the
// product's promotion and then sale price (the free one charged 3,00).
TEST_F(BalcaoTelaTest, PromocaoDeIdaEVoltaNaoMudaOsPrecosDoKit) {
  Variaveis->ListaConfigLocal << "balcaoalternapreco";
  produto("K1", 50, "precovenda=2,precopromocao=1.8");
  produto("K2", 50, "precovenda=3,precopromocao=2.7");
  produto("K3", 50, "precovenda=4,precopromocao=3.6");
  p.executa("insert into kit (kitcodigo,empresa,codigoproduto,tipopreco,valor,kitdoubleqtde) values "
            "('KIT2','LOJA','K1','1',1.5,1),('KIT2','LOJA','K2','',0,1),('KIT2','LOJA','K3','1',0,1)");
  const auto linhasDoBalcao = [this] {
    return linhas("select concat_ws('|',codigo,tipo,cast(precovenda as double),cast(total as double)) from " +
                  itens() + " order by codigo");
  };
  p.roteiro.janela({entra("1"), entra("kit2"), comoJanela<TCaixaBalcao>([linhasDoBalcao](TCaixaBalcao* j) {
                      const QStringList kit{"1|B|10|10", "K1|C|1.5|1.5", "K2|C|0|0", "K3|C|4|4"};
                      ASSERT_EQ(linhasDoBalcao(), kit);
                      j->DescontoEspecialClick(j->DescontoEspecial);
                      EXPECT_EQ(linhasDoBalcao(), (QStringList{"1|B|8|8", "K1|C|1.5|1.5", "K2|C|0|0", "K3|C|4|4"}));
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "13,50");
                      j->DescontoEspecialClick(j->DescontoEspecial);
                      EXPECT_EQ(linhasDoBalcao(), kit);
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "15,50");
                    }),
                    fecha()});
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
}

// The kit button opens the kit window of the counter's company: the kit chosen
// enters its components, the number of kits as the quantity.
TEST_F(BalcaoTelaTest, KitPeloBotao) {
  produto("K1", 50, "precovenda=2,descricao='Arroz'");
  produto("K2", 50, "precovenda=3,descricao='Feijão'");
  p.executa("insert into kit (kitcodigo,descricao,empresa,codigoproduto,tipopreco,valor,kitdoubleqtde) values "
            "('KIT1','Cesta','LOJA','K1','1',0,2),('KIT1','','LOJA','K2','1',0,1)");
  p.roteiro.janela({comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      ASSERT_TRUE(j->BtKit->isVisible() && j->BtKit->isEnabled());
                      j->BtKit->click();
                    }),
                    comoJanela<TCaixaBalcao>([this](TCaixaBalcao* j) {
                      EXPECT_EQ(itensGravados(), (QStringList{"K1|6|12|C", "K2|3|9|C"}));
                      EXPECT_EQ(j->QtdeDisplay->text().toStdString(), "1");
                      // The kit window gone, the counter is the active window and the entry has the keyboard.
                      EXPECT_EQ(QApplication::activeModalWidget(), static_cast<QWidget*>(j));
                      j->activateWindow();
                      QCoreApplication::processEvents();
                      EXPECT_EQ(QApplication::focusWidget(), j->DEntrada);
                    }),
                    fecha()});
  p.roteiro.janela({comoJanela<TKitTmpForm>([](TKitTmpForm* j) {
                      ASSERT_EQ(j->KitTmp.RecordCount(), 1);
                      j->EdQtde->setFocus();
                      j->EdQtde->selectAll();
                    }),
                    digita("3"), foca("DbgKit"), tecla(Qt::Key_Return)});
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
}

// With equal items joined, a kit's component priced by the kit (1 at 8,00)
// and the product typed at its own price (10,00) keep lines of their own, in
// either order: 18,00 together, where the second went into the first's line at
// its price (16,00 or 20,00). A second kit joins the kit's line, the product
// typed again its own line, and the seller's
// 5 % follow each line's total; a kit sold by another seller makes a line of
// its own with that seller's commission, where its unit went into the first
// seller's line and earned him its commission.
TEST_F(BalcaoTelaTest, KitJuntaSoNaLinhaDoSeuPrecoEVendedor) {
  p.executa("delete from cfblob where nome='balcaojuntaritens'");
  p.executa("insert into cfblob (nome,status) values ('balcaojuntaritens','T')");
  p.executa("update vendedor set Percentual=5 where Nome='Zé'");
  p.executa("update vendedor set Percentual=3 where Nome='Bia'");
  p.executa("insert into kit (kitcodigo,descricao,empresa,codigoproduto,tipopreco,valor,kitdoubleqtde) values "
            "('KIT1','Cesta','LOJA','1','1',8,1)");
  const QString linhasDoBalcao = "select concat_ws('|',cast(qtde as double),cast(precovenda as double),"
                                 "cast(total as double),vendedor,cast(vlcomissao as double)) from " +
                                 itens() + " order by recno";
  p.roteiro.janela({entra("kit1"), entra("1"),
                    comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      EXPECT_EQ(linhas(linhasDoBalcao), (QStringList{"1|8|8|Zé|0.4", "1|10|10|Zé|0.5"}));
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "18,00");
                    }),
                    entra("kit1"), entra("1"),
                    comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      EXPECT_EQ(linhas(linhasDoBalcao), (QStringList{"2|8|16|Zé|0.8", "2|10|20|Zé|1"}));
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "36,00");
                      j->Venda.Vendedor = "Bia";
                    }),
                    entra("kit1"), comoJanela<TCaixaBalcao>([&](TCaixaBalcao*) {
                      EXPECT_EQ(linhas(linhasDoBalcao),
                                (QStringList{"2|8|16|Zé|0.8", "2|10|20|Zé|1", "1|8|8|Bia|0.24"}));
                    }),
                    fecha()});
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
  p.executa("delete from cfblob where nome='balcaojuntaritens'");
}

// With equal items joined, a line the captured quotation had removed (it stays
// on the note, struck out, and counts for nothing) takes no unit typed after:
// the product typed makes a line of its own, charged at 10,00, where its unit
// went into the removed line and the note showed 0,00.
TEST_F(BalcaoTelaTest, ItemNaoJuntaNaLinhaRemovida) {
  p.executa("delete from cfblob where nome='balcaojuntaritens'");
  p.executa("insert into cfblob (nome,status) values ('balcaojuntaritens','T')");
  const QString linhasDoBalcao = "select concat_ws('|',cast(qtde as double),cast(total as double),imprimiu) from " +
                                 itens() + " order by recno";
  p.roteiro.janela({[this](QObject*) {
                      // As the capture of a quotation writes the line it had removed.
                      p.executa("insert into " + itens() +
                                " (Empresa,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo,Imprimiu,Vendedor,numero_item) "
                                "values ('LOJA','1','Produto 1',2,10,20,'B','E','Zé','1')");
                    },
                    entra("1"),
                    comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      EXPECT_EQ(linhas(linhasDoBalcao), (QStringList{"2|20|E", "1|10|N"}));
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "10,00");
                    }),
                    fecha()});
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
  p.executa("delete from cfblob where nome='balcaojuntaritens'");
}

// The grid button shows while the shop has grids: the current item's grid
// window of counter movements, or why there is none. The glass-cut button shows
// for a shop that cuts glass; the popular-pharmacy buttons show only in the
// pharmacy module for a company that takes its payment.
TEST_F(BalcaoTelaTest, GradeDoItemEBotoesSemJanelaEscondidos) {
  Variaveis->ListaConfigLocal << "cortevisivel";
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'G1' from estoque where codigo='1'");
  QStringList aberturas;
  DefineAberturaGradeLancamento([&](const ChamadaGrade& c) {
    aberturas << QStringList{c.Tabela, c.Maquina, c.IdVendaDet, c.Codigo, c.Origem, c.Tipo, QString::number(c.Qtde),
                             c.Empresa}
                     .join(u'|');
    return c.IdVendaDet;
  });
  p.roteiro.janela({comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_TRUE(j->BtVidro->isVisible()) << "the shop cuts glass (CorteVisivel)";
                      EXPECT_FALSE(j->BtTemeriAutorizacao->isVisible());
                      EXPECT_FALSE(j->BtTemeriConsulta->isVisible());
                      ASSERT_TRUE(j->BtGrade->isVisible());
                      j->BtGrade->click();
                    }),
                    entra("*2"), entra("1"), comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { j->BtGrade->click(); }),
                    comoJanela<TCaixaBalcao>([this, &aberturas](TCaixaBalcao* j) {
                      const QString recno = j->CaixaDb()->BalcaoMaq.FieldByName("recno")->AsString();
                      p.executa("insert into grademovimento (empresa,codigo,tabela,maquina,id_vendadet,id_grade,tipo,"
                                "qtde) values ('LOJA','1','itbalcao','a0','" + recno + "',1,'3',2)");
                      j->BtGrade->click();
                      EXPECT_EQ(aberturas, QStringList{"itbalcao|a0|" + recno + "|1|estoque|3|2|LOJA"});
                      EXPECT_EQ(QApplication::focusWidget(), j->DEntrada);
                    }),
                    fecha()});
  p.roteiro.responde("OK");
  p.roteiro.responde("OK");
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
  DefineAberturaGradeLancamento({});
  EXPECT_EQ(textos().value(0), "Ana arquivo vazio !!!");
  EXPECT_EQ(textos().value(1), "Ana não existe movimentação de grade relacionado a esse registro !!!");
}

// The seller picks an item in the grid with the mouse and the arrows, then
// clicks a button that acts on the current item: the grid of sizes and colours,
// the removal (its question names the item) and the item discount each work on
// the row the cursor is on, not on the last one.
TEST_F(BalcaoTelaTest, BotoesDoItemAgemNaLinhaDoCursorDaGrade) {
  p.executa("update estoque set descricao='Item 1' where codigo='1'");
  for (int i = 2; i <= 6; ++i) produto(QString::number(i), 50, QStringLiteral("descricao='Item %1'").arg(i));
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'G1' from estoque where codigo='3'");
  QStringList grades;
  DefineAberturaGradeLancamento([&](const ChamadaGrade& c) {
    grades << c.IdVendaDet + "|" + c.Codigo;
    return c.IdVendaDet;
  });
  // The newest item on top: the mouse on the fifth row, Up Up Down: the fourth.
  const auto escolheQuartaLinha = [](TCaixaBalcao* j, const QString& descricao) {
    clicaNaLinha(j, 4);
    for (const Qt::Key k : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}) QTest::keyClick(j->windowHandle(), k);
    ASSERT_EQ(j->focusWidget(), j->DbgVenda);
    ASSERT_EQ(j->CaixaDb()->BalcaoMaq.FieldByName("descricao")->AsString(), descricao);
  };
  std::vector<Acao> passos;
  for (int i = 1; i <= 6; ++i) passos.push_back(entra(QString::number(i)));
  QStringList removidos;
  passos.push_back(comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
    escolheQuartaLinha(j, "Item 3");
    p.executa("insert into grademovimento (empresa,codigo,tabela,maquina,id_vendadet,id_grade,tipo,qtde) values "
              "('LOJA','3','itbalcao','a0','" +
              j->CaixaDb()->BalcaoMaq.FieldByName("recno")->AsString() + "',1,'3',1)");
    ASSERT_TRUE(j->BtGrade->isVisible());
    clicaPelaTela(j->BtGrade);
    escolheQuartaLinha(j, "Item 3");
    clicaPelaTela(j->BalcaoExcluir);
    EXPECT_EQ(j->focusWidget(), j->DEntrada);
    removidos = linhas("select codigo from " + itens() + " order by recno");
    // The fourth row is now the second item: its discount.
    escolheQuartaLinha(j, "Item 2");
    clicaPelaTela(j->BalcaoDesconto);
    ASSERT_TRUE(j->PnDesconto->isVisible());
    EXPECT_EQ(j->DbCodigo->text(), "2");
    EXPECT_EQ(j->DbProduto->text(), "Item 2");
    EXPECT_EQ(j->DbValorTotal->text(), "10,00");
  }));
  // 1,00 off, then Enter through the surcharges closes the panel with it.
  passos.push_back(digitaNoPainel("DescontoR", "1,00"));
  passos.push_back(tecla(Qt::Key_Return));
  passos.push_back(tecla(Qt::Key_Return));
  QStringList descontos;
  passos.push_back(comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
    EXPECT_FALSE(j->PnDesconto->isVisible());
    descontos = linhas("select concat(codigo,'|',cast(vldesconto as double)) from " + itens() + " where vldesconto<>0");
  }));
  passos.push_back(fecha());
  p.roteiro.janela(passos);
  p.roteiro.responde("SIM");  // the removal
  p.roteiro.responde("SIM");  // leaving with items
  AbreCaixaBalcao(login);
  DefineAberturaGradeLancamento({});
  ASSERT_EQ(grades.size(), 1);
  EXPECT_TRUE(grades[0].endsWith("|3")) << grades[0].toStdString();
  EXPECT_EQ(textos().value(0), "Ana, deseja excluir o item [ Item 3 ] ?");
  EXPECT_EQ(removidos, (QStringList{"1", "2", "4", "5", "6"}));
  EXPECT_EQ(descontos, QStringList{"2|1"});
}

// The item grid shows no vertical scroll bar, however many items the note
// holds; the arrow keys and the mouse wheel still bring every item into view.
TEST_F(BalcaoTelaTest, GradeDeItensSemBarraVerticalRolaPeloTecladoEPelaRoda) {
  std::vector<Acao> passos;
  for (int i = 0; i < 40; ++i) passos.push_back(entra("1"));
  int maximo = -1, depoisDasTeclas = -1, depoisDaRoda = -1;
  bool barraVisivel = true, linhaAtualVisivel = false;
  passos.push_back(comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
    TDBGrid* g = j->DbgVenda;
    QCoreApplication::processEvents();
    barraVisivel = g->verticalScrollBar()->isVisible();
    maximo = g->verticalScrollBar()->maximum();
    clicaNaLinha(j, 0);
    for (int i = 0; i < 39; ++i) QTest::keyClick(j->windowHandle(), Qt::Key_Down);
    QCoreApplication::processEvents();
    depoisDasTeclas = g->verticalScrollBar()->value();
    linhaAtualVisivel = g->viewport()->rect().intersects(g->visualRect(g->currentIndex()));
    const QPoint meio = g->viewport()->rect().center();
    QWheelEvent roda(meio, g->viewport()->mapToGlobal(meio), QPoint(), QPoint(0, 120 * 5), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(g->viewport(), &roda);
    depoisDaRoda = g->verticalScrollBar()->value();
  }));
  passos.push_back(fecha());
  p.roteiro.janela(passos);
  p.roteiro.responde("SIM");  // leaving with items
  AbreCaixaBalcao(login);
  EXPECT_FALSE(barraVisivel);
  ASSERT_GT(maximo, 0) << "the 40 items fit in the grid: nothing to scroll";
  EXPECT_EQ(depoisDasTeclas, maximo);
  EXPECT_TRUE(linhaAtualVisivel);
  EXPECT_LT(depoisDaRoda, depoisDasTeclas);
}

// Leaving the grid puts the cursor on its last row (the oldest item): F4 and
// F10 from the entry then act on that item and show it, the question naming it
// and the discount panel filled with it.
TEST_F(BalcaoTelaTest, TeclasDoItemDepoisDeSairDaGradeAgemNaUltimaLinha) {
  produto("2", 50, "descricao='Café torrado'");
  QStringList vistos;
  p.roteiro.janela({entra("1"), entra("2"), entra("2"), comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      clicaNaLinha(j, 0);
                      ASSERT_EQ(j->focusWidget(), j->DbgVenda);
                      QTest::keyClick(j->windowHandle(), Qt::Key_Tab);
                      ASSERT_EQ(j->focusWidget(), j->DEntrada);
                      ASSERT_TRUE(j->CaixaDb()->BalcaoMaq.Eof());
                      QTest::keyClick(j->windowHandle(), Qt::Key_F10);
                      ASSERT_TRUE(j->PnDesconto->isVisible());
                      vistos << j->DbCodigo->text() << j->DbProduto->text() << j->DbValorTotal->text();
                      j->DescontoSaidaClick(j->DescontoSaida);
                      QTest::keyClick(j->windowHandle(), Qt::Key_F4);
                      vistos << linhas("select codigo from " + itens() + " order by recno");
                    }),
                    fecha()});
  p.roteiro.responde("SIM");  // the removal
  p.roteiro.responde("SIM");  // leaving with items
  AbreCaixaBalcao(login);
  EXPECT_EQ(textos().value(0), "Ana, deseja excluir o item [ Produto 1 ] ?");
  EXPECT_EQ(vistos, (QStringList{"1", "Produto 1", "10,00", "2", "2"}));
}

// The glass-cut button with a client but no seller opens the seller's choice
// and not the glass-cutting window in the same click.
TEST_F(BalcaoTelaTest, VidroSemVendedorAbreAEscolhaDoVendedor) {
  Variaveis->ListaConfigLocal << "cortevisivel";
  p.executa("update configgrla0 set BalcaoVendedor=''");
  p.roteiro.janela({comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      ASSERT_TRUE(j->BtVidro->isVisible());
                      ASSERT_TRUE(j->Venda.Vendedor.trimmed().isEmpty());
                      ASSERT_FALSE(j->Venda.Cliente.trimmed().isEmpty());
                      j->BtVidro->click();
                    }),
                    fecha()});
  QString aberta;
  p.roteiro.janela(comoJanela<TForm>([&](TForm* f) {
    aberta = QString::fromLatin1(f->metaObject()->className());
    f->Close();
  }));
  AbreCaixaBalcao(login);
  EXPECT_EQ(aberta.toStdString(), "TF3AjudaSql");
}

TEST_F(BalcaoTelaTest, ExcluiItemComPerguntaEVoltaAoBalcaoLivre) {
  kvtest::DireitosDoLogado().clear();
  p.executa("update configgrla0 set BalcaoVendedor=''");
  p.executa("update cfbalcaoa0 set vendedor='Bia'");
  QStringList liberacoes;
  DefineLiberacaoSupervisor([&](const QString& Titulo, const QString& Direito, const QString&, quint8, int, double,
                                const QString&) {
    liberacoes << Titulo + "|" + Direito;
    return true;
  });
  // Serials in use: a serial sold before and typed for the item goes back to
  // the serials in stock when the item is removed.
  TemSerie = true;
  p.executa("delete from serie");
  p.executa("delete from seriecp");
  p.executa("insert into seriecp (Empresa,Codigo,CodigoBarra,numero) values ('LOJA','1','S1-A','CP-1')");
  p.amb.executaTmp(
      "create table if not exists tempseriala0 (recno int auto_increment primary key,codigo varchar(11),"
      "descricao varchar(80),codigofornecedor varchar(22),unidade varchar(3),lancado varchar(1),qtde int,"
      "empresa varchar(15),numero varchar(20),maquina varchar(2),registro int)");
  p.amb.executaTmp("delete from tempseriala0");
  p.roteiro.janela({comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      // No default seller: the seller lookup is chosen by hand.
                      j->Venda.Vendedor = "Bia";
                    }),
                    entra("1"),
                    comoJanela<TCaixaBalcao>([this](TCaixaBalcao* j) {
                      p.amb.executaTmp("insert into tempseriala0 (codigo,codigofornecedor,registro) values ('1','S1-A'," +
                                       j->CaixaDb()->BalcaoMaq.FieldByName("recno")->AsString() + ")");
                    }),
                    tecla(Qt::Key_F4),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->PnProduto->text().toStdString(), "  Balcão Livre");
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "0,00");
                      EXPECT_TRUE(j->Venda.Vendedor.isEmpty());
                    }),
                    fecha()});
  p.roteiro.responde("SIM");  // remove the item
  AbreCaixaBalcao(login);
  DefineLiberacaoSupervisor({});
  EXPECT_EQ(liberacoes, QStringList{"Excluir Ítem|BalcaoExcluirItem"});
  EXPECT_EQ(textos().value(0), "Ana, deseja excluir o item [ Produto 1 ] ?");
  EXPECT_EQ(valor("select vendedor from cfbalcaoa0"), "");
  EXPECT_EQ(valor("select concat(codigo,'|',codigobarra,'|',numero) from serie"), "1|S1-A|CP-1");
  EXPECT_EQ(p.amb.linhas("select codigofornecedor from " + p.amb.bancoTmp() + ".tempseriala0"), QStringList{});
  EXPECT_EQ(valor("select count(*) from " + TabelaLogAtual +
                  " where operacao='Excluir Ítem' and detalhe like concat('%Códido:1',char(13),char(10),"
                  "'Descrição:Produto 1')"),
            "1");
}

TEST_F(BalcaoTelaTest, PrecoPelaGradeComODireitoAbreAJanelaDoCaixa) {
  // A key typed on the item grid's price column, as the seller does.
  const auto tentaPreco = [](QObject* j) {
    auto* b = static_cast<TCaixaBalcao*>(j);
    b->DbgVenda->setFocus();
    for (int i = 0; i < b->DbgVenda->ColunasVisiveis().size(); ++i)
      if (b->DbgVenda->ColunasVisiveis()[i]->FieldName() == u"precovenda") b->DbgVenda->SetSelectedIndex(i);
    digita("5")(j);
  };
  // The first opening: an empty note (a grid without rows has no price cell to
  // type in: the rule is asked), then an item without the right.
  p.roteiro.janela({comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_FALSE(PodeAlterarPrecoBalcao(*j->CaixaDb(), j->Estado, "Balcão"));
                      // Outside the counter's own system the right is not asked.
                      EXPECT_FALSE(j->Estado.Config.PodeAlterarPreco);
                    }),
                    entra("*2"), entra("1"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_TRUE(PodeAlterarPrecoBalcao(*j->CaixaDb(), j->Estado, "Frente de Caixa"));
                    }),
                    tentaPreco,
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_TRUE(j->DEntrada->hasFocus());
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "20,00");
                    }),
                    fecha()});
  // The second opening, with the right: the till's price window for the item;
  // the new price enters the note and its total.
  p.roteiro.janela({entra("1"), entra("*3"), entra("1"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      // The item of 3 (the newest on top) is current.
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "40,00");
                      j->CaixaDb()->BalcaoMaq.First();
                    }),
                    tentaPreco,
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      // The entry has the screen's focus again (the headless platform
                      // activates no window by itself after the price window).
                      EXPECT_EQ(j->focusWidget(), j->DEntrada);
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "31,00");  // 10,00 + 3 × 7,00
                      EXPECT_EQ(j->CaixaDb()->BalcaoMaq.FieldByName("qtde")->AsFloat(), 3);
                      EXPECT_EQ(j->PnProduto->text().toStdString(), "  Produto 1 x 3 = 21,00");
                    }),
                    fecha()});
  p.roteiro.janela({comoJanela<TFrmCaixaAlterarPreco>([](TFrmCaixaAlterarPreco* j) {
                      EXPECT_EQ(j->windowTitle(), "Definir Preço");
                      EXPECT_EQ(j->EdPreco->text(), "10,00");
                      j->EdPreco->setText("7,00");
                    }),
                    tecla(Qt::Key_Return)});
  p.roteiro.responde("OK");   // no items
  p.roteiro.responde("OK");   // no right
  p.roteiro.responde("SIM");  // leaving with items
  p.roteiro.responde("SIM");  // leaving with items
  AbreCaixaBalcao(login);
  kvtest::DireitosDoLogado() << "balcaoalterarpreco";
  AbreCaixaBalcao(login);
  EXPECT_EQ(textos().mid(0, 2).join(" | ").toStdString(),
            (QStringList{"Ana, não existe lançamento para alterar preço !!!",
                         "Ana, você não tem direito a alterar preço no balcão fale com seu supervisor !!!"})
                .join(" | ")
                .toStdString());
}

TEST_F(BalcaoTelaTest, CaixasDoProdutoPorAreaPelaQuantidadeEPelaGrade) {
  Variaveis->ListaConfigLocal << "balcaocalculocaixa";
  kvtest::DireitosDoLogado() << "balcaoalterarqtde";
  p.executa("update estoque set area=2 where codigo='1'");
  produto("2", 50);
  const auto item = [](TCaixaBalcao* j) {
    const TDataSet& d = j->CaixaDb()->BalcaoMaq;
    return QStringList{d.FieldByName("codigo")->AsString(), FloatToStr(d.FieldByName("qtde")->AsFloat()),
                       FloatToStr(d.FieldByName("metroquadrado")->AsFloat())}
        .join(u'|');
  };
  QStringList vistos;
  p.roteiro.janela({entra("*5"), entra("1"),
                    // 5 units of an area of 2: 3 whole boxes.
                    comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) { vistos << item(j); }), digitaNaGrade("metroquadrado", "4"),
                    // 4 boxes typed: 8 units, and the total follows.
                    comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      j->CaixaDb()->BalcaoMaq.Locate("codigo", "1");
                      vistos << item(j) << j->TotalDisplay->text();
                    }),
                    // A product without an area takes no boxes: its quantity stays.
                    entra("2"), digitaNaGrade("metroquadrado", "3"),
                    comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      j->CaixaDb()->BalcaoMaq.Locate("codigo", "2");
                      vistos << item(j) << j->TotalDisplay->text();
                    }),
                    fecha()});
  p.roteiro.responde("OK");   // no area
  p.roteiro.responde("SIM");  // leaving with items
  AbreCaixaBalcao(login);
  EXPECT_EQ(vistos, (QStringList{"1|5|3", "1|8|4", "80,00", "2|1|0", "90,00"}));
  EXPECT_EQ(textos().value(0).toStdString(),
            "Ana, esse produto não contempla calculo de caixa pois no cadastro do produto o campo área esta vazio !!!");
}

TEST_F(BalcaoTelaTest, QuantidadeDaGradeAlemDoSaldoSoAvisaComEstoqueNegativoNoOrcamento) {
  // The counter sells beyond the balance with only a warning when the shop lets
  // quotations go below zero.
  estoquenegativoorcamento = true;
  kvtest::DireitosDoLogado() << "balcaoalterarqtde";
  QString qtde;
  p.roteiro.janela({entra("1"), digitaNaGrade("qtde", "60"), comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      qtde = FloatToStr(j->CaixaDb()->BalcaoMaq.FieldByName("qtde")->AsFloat());
                    }),
                    fecha()});
  p.roteiro.responde("OK");   // the warning
  p.roteiro.responde("SIM");  // leaving with items
  AbreCaixaBalcao(login);
  EXPECT_EQ(qtde, "60");
  ASSERT_FALSE(p.roteiro.mensagens().empty());
  EXPECT_EQ(p.roteiro.mensagens().front().titulo.toStdString(), "Alerta Saldo");
}

// The grid is editable for a user who may change prices, but its quantity is
// typed over only with the quantity's right, whether typed as units or as boxes
// ("Cx": boxes times the product's area of 2): without it the note keeps 1 unit.
TEST_F(BalcaoTelaTest, QuantidadeDaGradeSoComODireitoDeAlterarQuantidade) {
  Variaveis->ListaConfigLocal << "balcaocalculocaixa";
  p.executa("update estoque set area=2 where codigo='1'");
  const struct {
    const char* coluna;
    const char* texto;
    bool comDireito;
    const char* qtde;
  } casos[] = {
      {"qtde", "3", false, "1"},
      {"qtde", "3", true, "3"},
      {"metroquadrado", "4", false, "1"},
      {"metroquadrado", "4", true, "8"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.coluna) + (c.comDireito ? " com o direito" : " sem o direito"));
    kvtest::DireitosDoLogado() = {"balcaoalterarpreco"};
    if (c.comDireito) kvtest::DireitosDoLogado() << "balcaoalterarqtde";
    QString qtde;
    p.roteiro.limpa();
    p.roteiro.janela({entra("1"), digitaNaGrade(QString::fromLatin1(c.coluna), QString::fromLatin1(c.texto)),
                      comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                        qtde = FloatToStr(j->CaixaDb()->BalcaoMaq.FieldByName("qtde")->AsFloat());
                      }),
                      fecha()});
    p.roteiro.responde("SIM");  // leaving with items
    AbreCaixaBalcao(login);
    EXPECT_EQ(qtde.toStdString(), c.qtde);
  }
}

TEST_F(BalcaoTelaTest, NotaEnviadaLidaParaAImpressao) {
  p.executa("update cliente set cgc='12.345.678/0001-90',cpf='123.456.789-01' where fantasia='Cliente Padrão'");
  p.executa("update estoque set peso=1.5 where codigo='1'");
  produto("2", 50);
  p.executa("insert into transito (empresa,numero,cliente,total,desconto) values ('LOJA','OR-00000001/A0','Cliente "
            "Padrão',90,10)");
  p.executa(
      "insert into ittrans (empresa,numero,codigo,descricao,precovenda,qtde,desconto,acrescimo,total,tipo) values "
      "('LOJA','OR-00000001/A0','1','Produto 1',10,2,0,0,20,'B'),('LOJA','OR-00000001/A0','2','Produto 2',10,1,0,0,"
      "10,'R')");
  // Another company's note of the same number keeps its own items.
  p.executa(
      "insert into transito (empresa,numero,cliente,total,desconto) values ('FILIAL','OR-00000001/A0','Rui',7,0)");
  p.executa(
      "insert into ittrans (empresa,numero,codigo,descricao,precovenda,qtde,desconto,acrescimo,total,tipo) values "
      "('FILIAL','OR-00000001/A0','2','Produto 2',7,1,0,0,7,'B')");
  const NotaBalcaoImpressa n = LeNotaBalcao(SessaoCaixaDoPrograma(), "OR-00000001/A0", "LOJA", "codigo");
  EXPECT_DOUBLE_EQ(double(n.Soma), 100);
  EXPECT_DOUBLE_EQ(double(n.Desconto), 10);
  EXPECT_DOUBLE_EQ(double(n.Liquido), 90);
  EXPECT_EQ(n.CpfCnpjA5, "12.345.678/0001-90");
  EXPECT_EQ(n.CpfCnpjA4, "123.456.789-01");
  EXPECT_DOUBLE_EQ(n.Peso, 3);
  // A line in a related unit weighs the stocked units it holds: 2 boxes of 12.
  p.executa("update ittrans set unidade='CX',qtderelacionada=12 where empresa='LOJA' and codigo='1'");
  EXPECT_DOUBLE_EQ(LeNotaBalcao(SessaoCaixaDoPrograma(), "OR-00000001/A0", "LOJA", "codigo").Peso, 36);
  p.executa("update ittrans set unidade=null,qtderelacionada=0 where empresa='LOJA' and codigo='1'");
  // The line removed from the note ("R") is left out, as its total leaves it out.
  EXPECT_EQ(n.Itens, (QStringList{"1|Produto 1|10,00|2|0,00|0,00|20,00"}));
  // A paper that prints nothing leaves nothing to answer.
  EnviarCaixaPapel = " A5";
  EstadoBalcao e;
  e.Empresa = "LOJA";
  NotaBalcao(SessaoCaixaDoPrograma(), e, "OR-00000001/A0", "Dinheiro", "Zé", "3", 90);
  EXPECT_TRUE(textos().isEmpty());
}

TEST_F(BalcaoTelaTest, PreviaEnviaANotaAoCaixaEComecaOutra) {
  previaPronta();
  p.executa("delete from os");
  p.roteiro.janela({entra("*3"), entra("1"), tecla(Qt::Key_F5),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_TRUE(j->PnPrevia->isVisible());
                      // The whole amount proposed in cash.
                      EXPECT_EQ(j->PreviaValor1->text().toStdString(), "30,00");
                      EXPECT_EQ(j->PreviaTotal->text().toStdString(), "30,00");
                      EXPECT_FALSE(j->EnviarCaixa->isEnabled());
                    }),
                    pressiona("SigaPrevia"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_TRUE(j->EnviarCaixa->isEnabled());
                      EXPECT_TRUE(j->PreviaPagamento->toPlainText().contains("F01 - DINHEIRO"))
                          << j->PreviaPagamento->toPlainText().toStdString();
                    }),
                    pressiona("EnviarCaixa"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      // Sent: a new note.
                      EXPECT_FALSE(j->PnPrevia->isVisible());
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "0,00");
                      EXPECT_EQ(j->PnProduto->text().toStdString(), "  Balcão Livre");
                      EXPECT_EQ(j->Estado.NumeroNota.left(3).toStdString(), "OR-");
                    }),
                    fecha()});
  p.roteiro.responde("SIM");  // send the items to the till
  p.roteiro.responde("OK");   // the number
  AbreCaixaBalcao(login);
  EXPECT_EQ(linhas("select codigo,concat(cast(qtde as double)),concat(cast(total as double)) from ittrans"),
            QStringList{"1|3|30"});
  EXPECT_EQ(valor("select count(*) from transito"), "1");
  EXPECT_TRUE(itensGravados().isEmpty());
}

// A new note keeps nothing of the note captured before it: the payment text a
// captured note left in the header (obs) would reach the till as the new one's.
TEST_F(BalcaoTelaTest, NovaNotaNaoGuardaOPagamentoDaNotaAnterior) {
  previaPronta();
  p.executa("delete from cfbalcaoa0");
  p.executa("insert into cfbalcaoa0 (cliente,vendedor,obs,tipovenda,p7,p10) values "
            "('Rui','Bia','F01 - PIX 50,00','Balcão',30,90)");
  p.roteiro.janela(fecha());
  AbreCaixaBalcao(login);
  EXPECT_EQ(valor("select concat(coalesce(obs,''),'|',tipovenda,'|',coalesce(p7,0),'|',coalesce(p10,0)) from "
                  "cfbalcaoa0"),
            "||0|0");
}

// A quotation saved at "Revenda" and captured again keeps that price kind, as
// its items keep its prices; its number is shown but it is no note in hand, so
// sending it to the till asks first and draws a number of its own.
TEST_F(BalcaoTelaTest, OrcamentoCapturadoGuardaOTipoDePrecoENaoEhNotaEmMaos) {
  previaPronta();
  p.executa("delete from os");
  p.executa("delete from osdet");
  p.executa("insert into os (Empresa,Numero,Maquina,Cliente,Vendedor,Data,Tipo,Total,descontototal,observacao,"
            "tiposervico) values ('LOJA','OR-00000009/a0','a0','Cliente Padrão','Zé','2026-12-10','3',20,0,'',"
            "'Revenda')");
  p.executa("insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo,VlDesconto) "
            "values ('LOJA','OR-00000009/a0','a0','1','Produto 1',2,10,20,'3',0)");
  p.roteiro.janela({comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      ASSERT_EQ(j->CbTipoPreco->currentText().toStdString(), "Venda");
                      j->BtCapturarOr->click();
                    }),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->CbTipoPreco->currentText().toStdString(), "Revenda");
                      EXPECT_FALSE(j->PnNumeroVenda->isVisible());
                      EXPECT_EQ(j->PnNumeroVenda->text().toStdString(), "OR-00000009/a0");
                    }),
                    tecla(Qt::Key_F5), pressiona("SigaPrevia"), pressiona("EnviarCaixa"), fecha()});
  p.roteiro.janela({foca("OrcamentoNumero"), digita("OR-00000009/a0"), tecla(Qt::Key_Return), tecla(Qt::Key_Return),
                    tecla(Qt::Key_Return)});
  p.roteiro.responde("SIM");  // the quotation's customer and amount
  p.roteiro.responde("SIM");  // send the items to the till: asked, as for a new note
  p.roteiro.responde("OK");   // the new number
  AbreCaixaBalcao(login);
  EXPECT_TRUE(textos().contains("Ana, deseja enviar estes itens para o Caixa ?")) << textos().join('|').toStdString();
  const QStringList enviada = linhas("select concat(numero,'|',tipopreco) from transito");
  ASSERT_EQ(enviada.size(), 1);
  EXPECT_NE(enviada[0].section('|', 0, 0).toStdString(), "OR-00000009/a0");
  EXPECT_EQ(enviada[0].section('|', 1).toStdString(), "Revenda");
}

// A quotation captured with a discount goes through the preview as proposed
// (the discount and cash for the rest) and is sent to the till with it, where
// the preview set the discount to 0, refused its own cash as short of the
// note, and the discount was lost.
TEST_F(BalcaoTelaTest, OrcamentoCapturadoComDescontoPassaPelaPreviaComEle) {
  previaPronta();
  p.executa("delete from os");
  p.executa("delete from osdet");
  p.executa("delete from transito");
  p.executa("insert into os (Empresa,Numero,Maquina,Cliente,Vendedor,Data,Tipo,Total,descontototal,observacao,"
            "tiposervico) values ('LOJA','OR-00000009/a0','a0','Cliente Padrão','Zé','2026-12-10','3',18,2,'',"
            "'Venda')");
  p.executa("insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo,VlDesconto) "
            "values ('LOJA','OR-00000009/a0','a0','1','Produto 1',2,10,20,'3',0)");
  p.roteiro.janela({pressiona("BtCapturarOr"), tecla(Qt::Key_F5), pressiona("SigaPrevia"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { EXPECT_TRUE(j->EnviarCaixa->isEnabled()); }),
                    pressiona("EnviarCaixa"), fecha()});
  p.roteiro.janela({foca("OrcamentoNumero"), digita("OR-00000009/a0"), tecla(Qt::Key_Return), tecla(Qt::Key_Return),
                    tecla(Qt::Key_Return)});
  p.roteiro.responde("SIM");  // the quotation's customer and amount
  p.roteiro.responde("SIM");  // send the items to the till
  p.roteiro.responde("OK");   // the new number
  AbreCaixaBalcao(login);
  EXPECT_FALSE(textos().join('|').contains("a soma dos valores pagos")) << textos().join('|').toStdString();
  EXPECT_EQ(linhas("select concat_ws('|',total+0e0,desconto+0e0,pagamento1+0e0) from transito"),
            QStringList{"18|2|18"})
      << textos().join('|').toStdString();
}

// Quotation OR-00000011/a0 of two lines, pending at the counter; its rows as
// stored, every column the capture reads.
void orcamentoPendente(Partida& p) {
  p.executa("delete from os");
  p.executa("delete from osdet");
  p.executa("insert into os (Empresa,Numero,Maquina,Cliente,Vendedor,Data,Tipo,Total,descontototal,observacao,"
            "tiposervico,operador) values ('LOJA','OR-00000011/a0','a0','Cliente Padrão','Zé','2026-12-10','3',35,0,"
            "'entregar sexta','Venda','Bia')");
  p.executa("insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo,VlDesconto,"
            "lucropresumido) values ('LOJA','OR-00000011/a0','a0','1','Produto 1',2,10,20,'3',0,1),"
            "('LOJA','OR-00000011/a0','a0','1','Produto 1',1.5,10,15,'3',0,2)");
}
// The counter looking under lock at what stands under a quotation's number.
bool olhaONumeroDoOrcamento(const QString& Sql) { return Sql.startsWith("select recno from os where numero"); }
// Workstation "12" writing its own quotation OR-00000011/a0 (Rui, 7,00).
std::function<void()> ruiGravaOOrcamento11(DuasEstacoes& e) {
  return [&e] {
    e.B.executa("insert into os (Empresa,Numero,Maquina,Cliente,Tipo,Total) values "
                "('LOJA','OR-00000011/a0','12','Rui','3',7)");
    e.B.executa("insert into osdet (Empresa,Numero,Maquina,Codigo,Qtde,Total,Tipo) values "
                "('LOJA','OR-00000011/a0','12','1',7,7,'3')");
  };
}
const char* const kOsGravado =
    "select concat_ws('|',recno,empresa,numero,maquina,cliente,vendedor,data,tipo,total+0e0,descontototal+0e0,"
    "observacao,tiposervico,operador) from os order by recno";
const char* const kOsdetGravado =
    "select concat_ws('|',recno,empresa,numero,maquina,codigo,descricao,qtde+0e0,precovenda+0e0,total+0e0,tipo,"
    "vldesconto+0e0,lucropresumido) from osdet order by recno";

// A quotation captured at the counter is taken out of the queue (no other
// workstation captures it twice); left without being saved again or sent to
// the till, by leaving with its items or after removing them one by one, it
// goes back as it was (its number, company, header and line rows) and the
// seller is told, where it was lost. Captured again and saved again, the print
// question answered, it is replaced and not put back as well.
TEST_F(BalcaoTelaTest, OrcamentoCapturadoENaoGravadoVoltaParaAFila) {
  previaPronta();
  orcamentoPendente(p);
  const QStringList osAntes = linhas(kOsGravado), osdetAntes = linhas(kOsdetGravado);
  ASSERT_EQ(osdetAntes.size(), 2);
  const auto captura = [this] {
    p.roteiro.janela({foca("OrcamentoNumero"), digita("OR-00000011/a0"), tecla(Qt::Key_Return),
                      tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
    p.roteiro.responde("SIM");  // the quotation's customer and amount
  };
  const auto capturada = comoJanela<TCaixaBalcao>([this](TCaixaBalcao* j) {
    EXPECT_EQ(j->PnNumeroVenda->text().toStdString(), "OR-00000011/a0");
    EXPECT_EQ(j->TotalDisplay->text().toStdString(), "35,00");
    EXPECT_EQ(valor("select count(*) from os"), "0");  // claimed while on the counter
    EXPECT_EQ(valor("select count(*) from osdet"), "0");
  });
  const auto exclui = comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { clicaPelaTela(j->BalcaoExcluir); });
  const struct {
    const char* Caso;
    std::vector<kv::teste::RoteiroDialogos::Acao> Passos;
    QStringList Respostas;
  } casos[] = {
      {"saída com os itens", {pressiona("BtCapturarOr"), capturada, fecha()}, {"SIM", "OK"}},
      {"itens excluídos e saída", {pressiona("BtCapturarOr"), capturada, exclui, exclui, fecha()}, {"SIM", "SIM", "OK"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p.roteiro.limpa();
    p.roteiro.janela(c.Passos);
    captura();
    for (const QString& r : c.Respostas) p.roteiro.responde(r);
    AbreCaixaBalcao(login);
    EXPECT_EQ(textos().filter("voltou para a fila").value(0).toStdString(),
              "Ana, o Orçamento [OR-00000011/a0] não foi gravado de novo e voltou para a fila de Orçamento !!!")
        << textos().join('|').toStdString();
    EXPECT_EQ(linhas(kOsGravado), osAntes);
    EXPECT_EQ(linhas(kOsdetGravado), osdetAntes);
    EXPECT_TRUE(itensGravados().isEmpty());
  }

  // Captured again and saved again: replaced under its number, once.
  p.roteiro.limpa();
  p.roteiro.janela({pressiona("BtCapturarOr"), capturada, tecla(Qt::Key_F5), pressiona("SigaPrevia"),
                    pressiona("BtOrcamento"), fecha()});
  captura();
  p.roteiro.responde("OK");   // the quotation's number
  p.roteiro.responde("SIM");  // print it
  AbreCaixaBalcao(login);
  const QStringList t = textos();
  EXPECT_TRUE(t.contains("Ana, Número do Orçamento = [ OR-00000011/a0 ]")) << t.join('|').toStdString();
  EXPECT_TRUE(t.contains("Ana, deseja imprimir orçamento formato  ?")) << t.join('|').toStdString();
  EXPECT_TRUE(t.filter("voltou para a fila").isEmpty()) << t.join('|').toStdString();
  EXPECT_EQ(valor("select count(*) from os where numero='OR-00000011/a0'"), "1");
  EXPECT_EQ(valor("select group_concat(qtde+0e0 order by qtde) from osdet where numero='OR-00000011/a0'"), "1.5,2");
  EXPECT_NE(linhas(kOsGravado), osAntes);  // written anew
}

// The counter offers the advance payment on every save of a quotation, and the
// question answers "SIM" by itself when its 20 seconds run out. A quotation
// paid in advance, captured and saved again under its number, keeps the
// advance it was paid with (its rows in the working tables, or moved to the
// history by the dead archive) and the seller is told, where the advance was posted
// a second time under the same documents (the money twice in the till); one
// not yet paid in advance gets it.
TEST_F(BalcaoTelaTest, OrcamentoCapturadoGravadoDeNovoNaoLancaAAntecipacaoDeNovo) {
  DuasEstacoes e(p.amb);
  previaPronta();
  Variaveis->ListaConfigLocal << "recebevendafutura";
  const char* const kRecpag =
      "select concat_ws('|',documento,formapagamento,valorprevisto+0e0) from recpag order by recno";
  const char* const kCaixa = "select concat_ws('|',documento,formapagamento,valor+0e0) from caixa order by recno";
  const struct {
    const char* Caso;
    bool Antecipado, PelaOutraEstacao;
    QStringList Recpag, Caixa;
    bool Arquivado = false;  // its rows moved to the history by the dead archive
  } casos[] = {
      {"já antecipado", true, false, {"OR-00000011/a0-F01|DINHEIRO|35"}, {"OR-00000011/a0-F01|DINHEIRO|35"}},
      {"sem antecipação", false, false, {}, {"OR-00000011/a0-F01|DINHEIRO|35"}},
      // Workstation "12" posts it while this one saves, after its posting has
      // read what it stores (a plain read there still sees the rows without it).
      {"antecipado pela outra estação", true, true, {"OR-00000011/a0-F01|DINHEIRO|35"},
       {"OR-00000011/a0-F01|DINHEIRO|35"}},
      {"antecipado e arquivado", true, false, {}, {}, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    orcamentoPendente(p);
    for (const char* t : {"recpag", "caixa", "hstconta", "caixahst"}) p.executa(QStringLiteral("delete from ") + t);
    const auto antecipa = [&](auto& Estacao) {
      Estacao.executa(QStringLiteral("insert into %1 (Documento,Empresa,Cliente,Tipo,FormaPagamento,ValorPrevisto,"
                                     "ValorReal) values ('OR-00000011/a0-F01','LOJA','Cliente Padrão','0','DINHEIRO',"
                                     "35,35)")
                          .arg(c.Arquivado ? "hstconta" : "recpag"));
      Estacao.executa(QStringLiteral("insert into %1 (NumeroCaixa,NumeroDocumento,Empresa,Cliente,Documento,Valor,"
                                     "FormaPagamento) values ('07','PRODUTO','LOJA','Cliente Padrão',"
                                     "'OR-00000011/a0-F01',35,'DINHEIRO')")
                          .arg(c.Arquivado ? "caixahst" : "caixa"));
    };
    if (c.Antecipado && !c.PelaOutraEstacao) antecipa(p);
    const AntesDoComando entre(
        [&](const QString& Sql) { return c.PelaOutraEstacao && Sql.startsWith("update os set total"); },
        [&] { antecipa(e.B); });
    p.roteiro.limpa();
    p.roteiro.janela({pressiona("BtCapturarOr"), tecla(Qt::Key_F5), pressiona("SigaPrevia"),
                      pressiona("BtOrcamento"), fecha()});
    p.roteiro.janela({foca("OrcamentoNumero"), digita("OR-00000011/a0"), tecla(Qt::Key_Return),
                      tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
    p.roteiro.responde("SIM");       // the quotation's customer and amount
    p.roteiro.respondeContagem();    // the advance payment: its countdown answers "SIM"
    if (c.Antecipado) p.roteiro.responde("OK");  // the advance kept
    p.roteiro.responde("OK");        // the quotation's number
    p.roteiro.responde("NAO");       // no print
    AbreCaixaBalcao(login);
    const QStringList t = textos();
    EXPECT_EQ(t.filter("antecipação de pagamento com").size(), 1) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains("Ana, Número do Orçamento = [ OR-00000011/a0 ]")) << t.join('|').toStdString();
    EXPECT_EQ(t.contains("Ana, a antecipação de pagamento do Orçamento [ OR-00000011/a0 ] já foi lançada; ela não "
                         "foi lançada de novo !!!"),
              c.Antecipado)
        << t.join('|').toStdString();
    EXPECT_EQ(linhas(kRecpag), c.Recpag);
    EXPECT_EQ(linhas(kCaixa), c.Caixa);
    EXPECT_EQ(valor("select count(*) from os where numero='OR-00000011/a0'"), "1");
    EXPECT_EQ(entre.disparou(), c.PelaOutraEstacao);
  }
}

// Workstation "12" writes a quotation under the same number while "a0" holds
// the one it captured: leaving does not put a0's rows over or beside 12's; a0
// is told and stays on the counter with its items. It then leaves putting it
// back once that number is free again, or saves it again, under a number of its
// own, 12's quotation kept.
TEST_F(BalcaoTelaTest, OrcamentoCapturadoNaoVoltaSobreOGravadoPorOutraEstacao) {
  DuasEstacoes e(p.amb);
  previaPronta();
  const QString deRui = "select concat_ws('|',numero,maquina,cliente,total+0e0) from os where maquina='12'";
  const QString itensDeRui = "select concat_ws('|',numero,maquina,qtde+0e0) from osdet where maquina='12'";
  const QStringList rui{"OR-00000011/a0|12|Rui|7"}, itensRui{"OR-00000011/a0|12|7"};
  const struct {
    const char* Caso;
    bool Grava;
  } casos[] = {{"o número livre de novo: sai", false}, {"grava de novo", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    orcamentoPendente(p);
    const QStringList osAntes = linhas(kOsGravado), osdetAntes = linhas(kOsdetGravado);
    p.roteiro.limpa();
    const AntesDoComando entre(olhaONumeroDoOrcamento, ruiGravaOOrcamento11(e));
    std::vector<kv::teste::RoteiroDialogos::Acao> passos{
        pressiona("BtCapturarOr"), fecha(), comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
          QCoreApplication::processEvents();
          EXPECT_TRUE(entre.disparou());
          EXPECT_EQ(j->TotalDisplay->text().toStdString(), "35,00");  // still on the counter
          EXPECT_EQ(linhas(deRui), rui);
          EXPECT_EQ(linhas(itensDeRui), itensRui);
          // 12's quotation captured and sold meanwhile: the number is free.
          if (!c.Grava) {
            e.B.executa("delete from os");
            e.B.executa("delete from osdet");
          }
        })};
    if (c.Grava)
      for (auto a : {tecla(Qt::Key_F5), pressiona("SigaPrevia"), pressiona("BtOrcamento")}) passos.push_back(a);
    passos.push_back(fecha());
    p.roteiro.janela(passos);
    p.roteiro.janela({foca("OrcamentoNumero"), digita("OR-00000011/a0"), tecla(Qt::Key_Return),
                      tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
    for (const char* r : {"SIM", "SIM", "OK"}) p.roteiro.responde(r);  // captured; leave; not put back
    if (c.Grava) {
      for (const char* r : {"OK", "NAO"}) p.roteiro.responde(r);  // its number; no print
    } else {
      for (const char* r : {"SIM", "OK"}) p.roteiro.responde(r);  // leave again; put back
    }
    AbreCaixaBalcao(login);
    const QStringList t = textos();
    EXPECT_EQ(t.filter("voltou para a fila").value(0).toStdString(),
              "Ana, o Orçamento [OR-00000011/a0] não voltou para a fila de Orçamento: outra estação gravou um "
              "orçamento com este número. Grave-o de novo em Gerar Orçamento para não perdê-lo !!!")
          << t.join('|').toStdString();
    if (c.Grava) {
      EXPECT_EQ(linhas(deRui), rui);
      EXPECT_EQ(linhas(itensDeRui), itensRui);
      const QString novo = valor("select numero from os where maquina='a0'");
      EXPECT_TRUE(novo.startsWith("OR-") && novo != "OR-00000011/a0") << novo.toStdString();
      EXPECT_TRUE(t.contains("Ana, Número do Orçamento = [ " + novo + " ]")) << t.join('|').toStdString();
      EXPECT_EQ(valor("select group_concat(qtde+0e0 order by qtde) from osdet where numero='" + novo + "'"), "1.5,2");
    } else {
      EXPECT_EQ(linhas(kOsGravado), osAntes);
      EXPECT_EQ(linhas(kOsdetGravado), osdetAntes);
    }
    EXPECT_TRUE(itensGravados().isEmpty());
  }
}

// A quotation captured at the counter with a line refused (no balance): only
// the lines the counter took leave the queue; the header stays with the line
// refused, its total that line's and no discount (the discount came to the
// counter). Left unsaved, the lines taken go back into that header with its
// total, discount and commission as they were; when workstation "12" captured
// the kept line meanwhile, they go back under the quotation's number with its
// discount and their own total. Saved again, the quotation keeps the line
// refused beside the counter's, where the refused line was lost.
TEST_F(BalcaoTelaTest, OrcamentoCapturadoEmParteDeixaNaFilaOQueFoiRecusado) {
  DuasEstacoes e(p.amb);
  semSaldoRecusado();
  const char* const cabecalho =
      "select concat_ws('|',numero,total+0e0,descontototal+0e0,comissao+0e0,vlcomissao+0e0) from os order by recno";
  const char* const linhasOr =
      "select concat_ws('|',numero,codigo,qtde+0e0,total+0e0) from osdet order by codigo,recno";
  enum class Saida { Sai, OutraCapturaOResto, GravaDeNovo };
  const struct {
    const char* Caso;
    Saida Como;
    int Desconto;  // the quotation's, on its 35,00
    QStringList Cabecalho, Linhas;
  } casos[] = {
      {"sai sem gravar", Saida::Sai, 5, {}, {}},
      {"12 captura a linha que ficou e sai", Saida::OutraCapturaOResto, 5, {"OR-00000011/a0|15|5|10|1.5"},
       {"OR-00000011/a0|1|2|20"}},
      {"grava de novo", Saida::GravaDeNovo, 0, {"OR-00000011/a0|35|0|0|0"},
       {"OR-00000011/a0|1|2|20", "OR-00000011/a0|30|1|15"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    orcamentoComLinhaSemSaldo(c.Desconto);
    const QStringList osAntes = linhas(kOsGravado), osdetAntes = linhas(kOsdetGravado);
    p.roteiro.limpa();
    std::vector<kv::teste::RoteiroDialogos::Acao> passos{
        pressiona("BtCapturarOr"), comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
          EXPECT_EQ(j->TotalDisplay->text().toStdString(), "20,00");  // the line taken
          // The refused line stays in the queue with its header.
          EXPECT_EQ(linhas(cabecalho), QStringList{"OR-00000011/a0|15|0|10|1.5"});
          EXPECT_EQ(linhas(linhasOr), QStringList{"OR-00000011/a0|30|1|15"});
          if (c.Como == Saida::OutraCapturaOResto) {
            e.B.executa("delete from osdet where codigo='30'");
            e.B.executa("delete from os");
          }
        })};
    if (c.Como == Saida::GravaDeNovo)
      for (auto a : {tecla(Qt::Key_F5), pressiona("SigaPrevia"), pressiona("BtOrcamento")}) passos.push_back(a);
    passos.push_back(fecha());
    p.roteiro.janela(passos);
    p.roteiro.janela({foca("OrcamentoNumero"), digita("OR-00000011/a0"), tecla(Qt::Key_Return),
                      tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
    p.roteiro.responde("SIM");  // the quotation's customer and amount
    p.roteiro.responde("OK");   // the line short of balance
    if (c.Como == Saida::GravaDeNovo)
      for (const char* r : {"OK", "NAO"}) p.roteiro.responde(r);  // its number; no print
    else
      for (const char* r : {"SIM", "OK"}) p.roteiro.responde(r);  // leave; put back
    AbreCaixaBalcao(login);
    const QStringList t = textos();
    EXPECT_TRUE(t.contains("Ana, Saldo insuficiente no Produto [Produto 30] não será lançado na Venda !!!"))
        << t.join('|').toStdString();
    if (c.Como == Saida::GravaDeNovo) {
      EXPECT_TRUE(t.contains("Ana, Número do Orçamento = [ OR-00000011/a0 ]")) << t.join('|').toStdString();
      EXPECT_TRUE(t.filter("voltou para a fila").isEmpty()) << t.join('|').toStdString();
    } else {
      EXPECT_EQ(t.filter("voltou para a fila").value(0).toStdString(),
                "Ana, o Orçamento [OR-00000011/a0] não foi gravado de novo e voltou para a fila de Orçamento !!!")
          << t.join('|').toStdString();
    }
    if (c.Como == Saida::Sai) {
      EXPECT_EQ(linhas(kOsGravado), osAntes);
      EXPECT_EQ(linhas(kOsdetGravado), osdetAntes);
      EXPECT_EQ(linhas(cabecalho), QStringList{"OR-00000011/a0|30|5|10|3"});  // as before the capture
    } else {
      EXPECT_EQ(linhas(cabecalho), c.Cabecalho);
      EXPECT_EQ(linhas(linhasOr), c.Linhas);
    }
    EXPECT_TRUE(itensGravados().isEmpty());
  }
}

// A quotation of 35,00 before its discount captured with its line of 15,00
// refused: the counter takes the discount up to the 20,00 of the line it took,
// the rest stays on the header left in the queue with the refused line (its
// total and commission net of it); leaving puts the quotation back as it was.
TEST_F(BalcaoTelaTest, OrcamentoCapturadoEmParteLevaODescontoAteOValorDaLinhaLevada) {
  semSaldoRecusado();
  const char* const cabecalho = "select concat_ws('|',total+0e0,descontototal+0e0,vlcomissao+0e0) from os";
  const struct {
    const char* Caso;
    int Desconto;
    QString Balcao, Fila;  // the counter's discount; the header left
  } casos[] = {
      {"desconto menor que a linha levada", 5, "5", "15|0|1.5"},
      {"desconto maior que a linha levada", 25, "20", "10|5|1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    orcamentoComLinhaSemSaldo(c.Desconto);
    p.roteiro.limpa();
    p.roteiro.janela({pressiona("BtCapturarOr"), comoJanela<TCaixaBalcao>([&](TCaixaBalcao*) {
                        EXPECT_EQ(valor("select concat(desconto+0e0) from cfbalcaoa0"), c.Balcao);
                        EXPECT_EQ(linhas(cabecalho), QStringList{c.Fila});
                      }),
                      fecha()});
    p.roteiro.janela({foca("OrcamentoNumero"), digita("OR-00000011/a0"), tecla(Qt::Key_Return),
                      tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
    p.roteiro.responde("SIM");  // the quotation's customer and amount
    p.roteiro.responde("OK");   // the line short of balance
    for (const char* r : {"SIM", "OK"}) p.roteiro.responde(r);  // leave; put back
    AbreCaixaBalcao(login);
    EXPECT_EQ(linhas(cabecalho), QStringList{QStringLiteral("%1|%2|3").arg(35 - c.Desconto).arg(c.Desconto)})
        << textos().join('|').toStdString();
  }
}

// The same quotation with the workstation keeping captured quotations whole in
// the queue: the refused line is not sold, and the counter takes the discount
// only up to the 20,00 of the line it took; the quotation stays as it was.
TEST_F(BalcaoTelaTest, OrcamentoMantidoNaFilaLevaODescontoSoAteOValorDaLinhaLevada) {
  semSaldoRecusado();
  Variaveis->ListaConfigLocal << "convorcsemapagar";
  const char* const cabecalho = "select concat_ws('|',total+0e0,descontototal+0e0,vlcomissao+0e0) from os";
  const struct {
    const char* Caso;
    int Desconto;
    QString Balcao;  // the counter's discount
  } casos[] = {
      {"desconto menor que a linha levada", 5, "5"},
      {"desconto igual a linha levada", 20, "20"},
      {"desconto maior que a linha levada", 25, "20"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    orcamentoComLinhaSemSaldo(c.Desconto);
    const QStringList fila{QStringLiteral("%1|%2|3").arg(35 - c.Desconto).arg(c.Desconto)};
    p.roteiro.limpa();
    p.roteiro.janela({pressiona("BtCapturarOr"), comoJanela<TCaixaBalcao>([&](TCaixaBalcao*) {
                        EXPECT_EQ(valor("select concat(desconto+0e0) from cfbalcaoa0"), c.Balcao);
                        EXPECT_EQ(linhas(cabecalho), fila);
                      }),
                      fecha()});
    p.roteiro.janela({foca("OrcamentoNumero"), digita("OR-00000011/a0"), tecla(Qt::Key_Return),
                      tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
    p.roteiro.responde("SIM");  // the quotation's customer and amount
    p.roteiro.responde("OK");   // the line short of balance
    p.roteiro.responde("SIM");  // leave
    AbreCaixaBalcao(login);
    EXPECT_EQ(linhas(cabecalho), fila) << textos().join('|').toStdString();
    EXPECT_EQ(valor("select count(*) from osdet"), "2");
  }
}

// The quotation of 35,00 before its discount of 25,00 with a remark (kind "R")
// of 10,00 besides, captured with its line of 15,00 refused, the quotation taken
// out of the queue or kept whole: the remark comes along out of the totals and
// sells nothing, so the counter takes the discount only up to the 20,00 of the
// line of goods, the remark taking none of it.
TEST_F(BalcaoTelaTest, ObservacaoDoOrcamentoCapturadoEmParteNaoLevaDesconto) {
  semSaldoRecusado();
  const char* const cabecalho = "select concat_ws('|',total+0e0,descontototal+0e0,vlcomissao+0e0) from os";
  const struct {
    const char* Caso;
    bool Mantem;   // the workstation keeps captured quotations whole in the queue
    QString Fila;  // the header in the queue after the capture
  } casos[] = {
      {"orçamento tirado da fila", false, "10|5|1"},
      {"orçamento mantido na fila", true, "10|25|3"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    Variaveis->ListaConfigLocal.removeAll(QStringLiteral("convorcsemapagar"));
    if (c.Mantem) Variaveis->ListaConfigLocal << "convorcsemapagar";
    orcamentoComLinhaSemSaldo(25);
    p.executa("insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo,VlDesconto,"
              "lucropresumido) values ('LOJA','OR-00000011/a0','a0','1','Montagem inclusa',1,10,10,'R',0,3)");
    capturaOrcamentoComLinhaSemSaldoESai(
        [&](TCaixaBalcao*) {
          EXPECT_EQ(valor("select concat(desconto+0e0) from cfbalcaoa0"), "20");
          EXPECT_EQ(linhas(cabecalho), QStringList{c.Fila});
        },
        !c.Mantem);
    EXPECT_EQ(linhas(cabecalho), QStringList{"10|25|3"}) << textos().join('|').toStdString();
    EXPECT_EQ(valor("select count(*) from osdet"), "3");
  }
}

// A quotation kept whole in the queue whose line of product 1 is sold by the
// square metre (3 at the unit price of 20,00, where the price per square metre
// is 50,00), its line of 15,00 refused, less a discount of 80,00: the counter
// takes the discount only up to the 60,00 the line is posted at, where it
// measured the line at 150,00 and took all 80,00.
TEST_F(BalcaoTelaTest, OrcamentoMantidoComLinhaPorMetroLevaODescontoAteOValorLancado) {
  semSaldoRecusado();
  Variaveis->ListaConfigLocal << "convorcsemapagar";
  orcamentoComLinhaSemSaldo(80);
  p.executa("update osdet set metroquadrado=2,precovenda=50,precounitario=20,qtde=3,total=60 where codigo='1'");
  capturaOrcamentoComLinhaSemSaldoESai(
      [&](TCaixaBalcao* j) {
        EXPECT_EQ(j->TotalDisplay->text().toStdString(), "60,00");
        EXPECT_EQ(valor("select concat(desconto+0e0) from cfbalcaoa0"), "60");
      },
      false);
  EXPECT_EQ(valor("select count(*) from osdet"), "2") << textos().join('|').toStdString();
}

// A quotation of three lines captured at the counter with two refused (no
// balance): workstation "12", its counter too, then takes one of those two in
// part, the last one still refused. "a0" leaves unsaved and puts its line back
// with the discount; "12" puts its own back after it: the quotation is whole
// again with its discount, where "12" wrote the discount it had read (none,
// taken by "a0") over the one "a0" had put back, and the customer lost it.
TEST_F(BalcaoTelaTest, OrcamentoTomadoEmParteNasDuasEstacoesVoltaComSeuDesconto) {
  DuasEstacoes e(p.amb);
  previaPronta();
  produto("30", 0);
  produto("31", 0);
  p.executa("delete from cfblob where nome='estoquenegativoorcamento'");
  p.executa("delete from os");
  p.executa("delete from osdet");
  p.executa("insert into os (Empresa,Numero,Maquina,Cliente,Vendedor,Data,Tipo,Total,descontototal,comissao,"
            "vlcomissao,observacao,tiposervico,operador) values ('LOJA','OR-00000011/a0','a0','Cliente Padrão','Zé',"
            "'2026-12-10','3',40,5,10,4,'entregar sexta','Venda','Bia')");
  p.executa("insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo,VlDesconto,"
            "lucropresumido) values ('LOJA','OR-00000011/a0','a0','1','Produto 1',2,10,20,'3',0,1),"
            "('LOJA','OR-00000011/a0','a0','30','Produto 30',1,15,15,'3',0,2),"
            "('LOJA','OR-00000011/a0','a0','31','Produto 31',1,10,10,'3',0,3)");
  const QStringList osdetAntes = linhas(kOsdetGravado);
  // What "12"'s counter holds of the quotation once it took line 30 of it.
  TVendaEmCurso doze;
  const auto colunas = [&](const QString& Sql) {
    TZQuery q(e.B.Rede.get());
    q.SQL.SetText(Sql);
    q.Open();
    return ColunasDaLinha(q);
  };
  p.roteiro.limpa();
  p.roteiro.janela({pressiona("BtCapturarOr"), comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "20,00");  // the line taken
                      TVendaEmCurso::OrcamentoTomado t;
                      t.Cabecalho = colunas("select * from os");
                      t.Itens << colunas("select * from osdet where codigo='30'");
                      t.CabecalhoFicou = true;
                      t.Mantidas << colunas("select * from osdet where codigo='31'").value("recno").toLongLong();
                      doze.OrcamentoCapturado = t;
                      e.B.executa("delete from osdet where codigo='30'");
                      e.B.executa("update os set total=10,descontototal=0,vlcomissao=1");
                    }),
                    fecha()});
  p.roteiro.janela({foca("OrcamentoNumero"), digita("OR-00000011/a0"), tecla(Qt::Key_Return), tecla(Qt::Key_Return),
                    tecla(Qt::Key_Return)});
  p.roteiro.responde("SIM");  // the quotation's customer and amount
  for (const char* r : {"OK", "OK", "SIM", "OK"}) p.roteiro.responde(r);  // two lines short; leave; put back
  AbreCaixaBalcao(login);
  // Lines 1 and 31, less the discount.
  ASSERT_EQ(linhas("select concat_ws('|',total+0e0,descontototal+0e0) from os"), QStringList{"25|5"});
  SessaoCaixa deDoze = SessaoCaixaDoPrograma();
  deDoze.Rede = e.B.Rede.get();
  deDoze.Maquina = QStringLiteral("12");
  p.roteiro.responde("OK");  // put back
  EXPECT_TRUE(DevolveOrcamentoCapturado(deDoze, doze, true));
  EXPECT_EQ(linhas("select concat_ws('|',numero,total+0e0,descontototal+0e0) from os"),
            QStringList{"OR-00000011/a0|40|5"});
  EXPECT_EQ(linhas(kOsdetGravado), osdetAntes);
}

// A quotation captured in part (its header left in the queue with the line
// refused) while workstation "12" captures that line and writes a quotation of
// its own under the number: leaving unsaved puts nothing of a0's over or beside
// 12's; a0 is told and keeps its items, then saves them again, or removes them
// and leaves, under a number of its own.
TEST_F(BalcaoTelaTest, OrcamentoCapturadoEmParteNaoVoltaSobreOGravadoPorOutraEstacao) {
  DuasEstacoes e(p.amb);
  semSaldoRecusado();
  // A wait for a lock of a0's shows as 12's failure, not as a test that hangs.
  e.B.executa("set session innodb_lock_wait_timeout=3");
  const QString deRui = "select concat_ws('|',numero,maquina,cliente,total+0e0) from os where maquina='12'";
  const QString itensDeRui = "select concat_ws('|',numero,maquina,qtde+0e0) from osdet where maquina='12'";
  const QStringList rui{"OR-00000011/a0|12|Rui|7"}, itensRui{"OR-00000011/a0|12|7"};
  const auto exclui = comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { clicaPelaTela(j->BalcaoExcluir); });
  const struct {
    const char* Caso;
    bool Grava;
    int Desconto;  // the quotation's, on its 35,00
    const char* Gravado;  // a0's total and discount as stored under its new number
  } casos[] = {{"grava de novo", true, 0, "20|0"}, {"exclui o item e sai", false, 5, "15|5"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    orcamentoComLinhaSemSaldo(c.Desconto);
    // 12 captures the line left in the queue (its header with it) and saves a
    // quotation of its own under the number, just as a0 puts its lines back.
    const AntesDoComando entre(olhaONumeroDoOrcamento, [&e] {
      e.B.executa("delete from osdet where numero='OR-00000011/a0' and codigo='30'");
      e.B.executa("delete from os where numero='OR-00000011/a0'");
      ruiGravaOOrcamento11(e)();
    });
    p.roteiro.limpa();
    std::vector<kv::teste::RoteiroDialogos::Acao> passos{
        pressiona("BtCapturarOr"), comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
          EXPECT_EQ(j->TotalDisplay->text().toStdString(), "20,00");  // the line taken
        }),
        fecha(), comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
          QCoreApplication::processEvents();
          EXPECT_TRUE(entre.disparou());
          EXPECT_EQ(j->TotalDisplay->text().toStdString(), "20,00");  // still on the counter
          EXPECT_EQ(linhas(deRui), rui);
          EXPECT_EQ(linhas(itensDeRui), itensRui);
        })};
    if (c.Grava)
      for (auto a : {tecla(Qt::Key_F5), pressiona("SigaPrevia"), pressiona("BtOrcamento")}) passos.push_back(a);
    else
      passos.push_back(exclui);
    passos.push_back(fecha());
    p.roteiro.janela(passos);
    p.roteiro.janela({foca("OrcamentoNumero"), digita("OR-00000011/a0"), tecla(Qt::Key_Return),
                      tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
    // Captured; the line short of balance; leave; not put back.
    for (const char* r : {"SIM", "OK", "SIM", "OK"}) p.roteiro.responde(r);
    if (c.Grava)
      for (const char* r : {"OK", "NAO"}) p.roteiro.responde(r);  // its number; no print
    else
      for (const char* r : {"SIM", "OK"}) p.roteiro.responde(r);  // remove; put back under a new number
    AbreCaixaBalcao(login);
    const QStringList t = textos();
    EXPECT_EQ(t.filter("voltou para a fila").value(0).toStdString(),
              "Ana, o Orçamento [OR-00000011/a0] não voltou para a fila de Orçamento: outra estação gravou um "
              "orçamento com este número. Grave-o de novo em Gerar Orçamento para não perdê-lo !!!")
        << t.join('|').toStdString();
    // 12's as it wrote it; a0's line under a number of its own, with the
    // quotation's discount.
    EXPECT_EQ(linhas(deRui), rui);
    EXPECT_EQ(linhas(itensDeRui), itensRui);
    const QString novo = valor("select numero from os where maquina='a0'");
    EXPECT_TRUE(novo.startsWith("OR-") && novo != "OR-00000011/a0") << novo.toStdString();
    EXPECT_EQ(linhas("select concat_ws('|',total+0e0,descontototal+0e0) from os where maquina='a0'"),
              QStringList{c.Gravado});
    EXPECT_EQ(linhas("select concat_ws('|',numero,codigo,qtde+0e0) from osdet where maquina='a0'"),
              QStringList{novo + "|1|2"});
    if (!c.Grava)
      EXPECT_TRUE(t.filter("com o número [" + novo + "]").size() == 1) << t.join('|').toStdString();
    EXPECT_TRUE(itensGravados().isEmpty());
  }
}

// A counter note captured back with a line refused (no balance): only the
// lines the counter took leave the till's queue; the header stays there with
// the line refused, its total that line's, no discount and that total in cash
// (the note's discount and payments came to the counter). Left, the note goes
// back to the queue under its number, its header replaced by the counter's and
// the refused line kept beside its lines, where that line was deleted with the
// capture and lost. When workstation "12" sold the line that stayed meanwhile,
// the counter's lines go back alone.
TEST_F(BalcaoTelaTest, NotaCapturadaEmParteDeixaNaFilaOQueFoiRecusado) {
  DuasEstacoes e(p.amb);
  semSaldoRecusado();
  const char* const cabecalho =
      "select concat_ws('|',numero,total+0e0,desconto+0e0,pagamento1+0e0) from transito order by recno";
  const char* const linhasNota =
      "select concat_ws('|',numero,codigo,qtde+0e0,total+0e0) from ittrans order by codigo,recno";
  const struct {
    const char* Caso;
    bool OutraVendeOResto;
    QStringList Cabecalho, Linhas;
  } casos[] = {
      {"sai: a nota volta inteira", false, {"OR-00000005/a0|33|2|33"},
       {"OR-00000005/a0|1|2|20", "OR-00000005/a0|30|1|15"}},
      {"12 vendeu a linha que ficou", true, {"OR-00000005/a0|18|2|18"}, {"OR-00000005/a0|1|2|20"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p.executa("delete from transito");
    p.executa("delete from ittrans");
    p.executa("insert into transito (numero,cliente,vendedor,empresa,maquina,origem,tipovenda,total,desconto,"
              "pagamento1,data,observacoes,formapagamento) values ('OR-00000005/a0','Cliente Padrão','Zé','LOJA',"
              "'a0','B','Balcão',33,2,33,'2026-12-14','','F01 - DINHEIRO 33,00')");
    p.executa("insert into ittrans (numero,empresa,maquina,codigo,descricao,qtde,precovenda,total,tipo) values "
              "('OR-00000005/a0','LOJA','a0','1','Produto 1',2,10,20,'N'),"
              "('OR-00000005/a0','LOJA','a0','30','Produto 30',1,15,15,'N')");
    p.roteiro.limpa();
    p.roteiro.janela({pressiona("BtCapturarBalcao"), comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                        EXPECT_EQ(j->TotalDisplay->text().toStdString(), "20,00");  // the line taken
                        EXPECT_EQ(j->PnNumeroVenda->text().toStdString(), "OR-00000005/a0");
                        // The refused line stays in the queue with its header.
                        EXPECT_EQ(linhas(cabecalho), QStringList{"OR-00000005/a0|15|0|15"});
                        EXPECT_EQ(linhas(linhasNota), QStringList{"OR-00000005/a0|30|1|15"});
                        if (c.OutraVendeOResto) {
                          e.B.executa("delete from transito");
                          e.B.executa("delete from ittrans");
                        }
                      }),
                      fecha()});
    p.roteiro.janela({foca("BalcaoNumero"), digita("OR-00000005/a0"), tecla(Qt::Key_Return)});
    p.roteiro.responde("SIM");  // the note's customer and amount
    p.roteiro.responde("OK");   // the line short of balance
    p.roteiro.responde("SIM");  // leave: the note goes back to the queue
    AbreCaixaBalcao(login);
    const QStringList t = textos();
    EXPECT_TRUE(t.contains("Ana, Saldo insuficiente no Produto [Produto 30] não será lançado na Venda !!!"))
        << t.join('|').toStdString();
    EXPECT_EQ(linhas(cabecalho), c.Cabecalho) << t.join('|').toStdString();
    EXPECT_EQ(linhas(linhasNota), c.Linhas);
    EXPECT_TRUE(itensGravados().isEmpty());
  }
}

// A note of 35,00 before its discount captured back with its line of 15,00
// refused: the counter takes the discount only up to the 20,00 of the line it
// took, the rest stays with the refused line in the queue (its total that line
// less it, in cash); leaving puts the note back whole.
TEST_F(BalcaoTelaTest, NotaCapturadaEmParteLevaODescontoAteOValorDaLinhaLevada) {
  semSaldoRecusado();
  const char* const cabecalho = "select concat_ws('|',total+0e0,desconto+0e0,pagamento1+0e0) from transito";
  const struct {
    const char* Caso;
    int Desconto;
    QString Balcao, Fila;  // the counter's discount and cash; the header left
  } casos[] = {
      {"desconto menor que a linha levada", 10, "10|10", "15|0|15"},
      {"desconto igual a linha levada", 20, "20|0", "15|0|15"},
      {"desconto maior que a linha levada", 25, "20|0", "10|5|10"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p.executa("delete from transito");
    p.executa("delete from ittrans");
    p.executa(QStringLiteral("insert into transito (numero,cliente,vendedor,empresa,maquina,origem,tipovenda,total,"
                             "desconto,pagamento1,data,observacoes) values ('OR-00000005/a0','Cliente Padrão','Zé',"
                             "'LOJA','a0','B','Balcão',%1,%2,%1,'2026-12-14','')")
                  .arg(35 - c.Desconto)
                  .arg(c.Desconto));
    p.executa("insert into ittrans (numero,empresa,maquina,codigo,descricao,qtde,precovenda,total,tipo) values "
              "('OR-00000005/a0','LOJA','a0','1','Produto 1',2,10,20,'N'),"
              "('OR-00000005/a0','LOJA','a0','30','Produto 30',1,15,15,'N')");
    p.roteiro.limpa();
    p.roteiro.janela({pressiona("BtCapturarBalcao"), comoJanela<TCaixaBalcao>([&](TCaixaBalcao*) {
                        EXPECT_EQ(valor("select concat_ws('|',desconto+0e0,pagamento1+0e0) from cfbalcaoa0"),
                                  c.Balcao);
                        EXPECT_EQ(linhas(cabecalho), QStringList{c.Fila});
                      }),
                      fecha()});
    p.roteiro.janela({foca("BalcaoNumero"), digita("OR-00000005/a0"), tecla(Qt::Key_Return)});
    p.roteiro.responde("SIM");  // the note's customer and amount
    p.roteiro.responde("OK");   // the line short of balance
    p.roteiro.responde("SIM");  // leave: the note goes back to the queue
    AbreCaixaBalcao(login);
    EXPECT_EQ(linhas(cabecalho),
              QStringList{QStringLiteral("%1|%2|%1").arg(35 - c.Desconto).arg(c.Desconto)})
        << textos().join('|').toStdString();
  }
}

// The counter emptied of a captured quotation (its items removed one by one)
// while workstation "12" writes a quotation under its number: nothing is left
// on the counter to save it from, so leaving, or capturing another quotation,
// puts it back under a new number of the series, told with both numbers, and
// 12's stays as it is, where it was lost with only a message to save it.
TEST_F(BalcaoTelaTest, OrcamentoCapturadoEsvaziadoVoltaComOutroNumeroSeOutraEstacaoTomouOSeu) {
  DuasEstacoes e(p.amb);
  previaPronta();
  const auto captura = [this](const char* Numero) {
    p.roteiro.janela({foca("OrcamentoNumero"), digita(Numero), tecla(Qt::Key_Return), tecla(Qt::Key_Return),
                      tecla(Qt::Key_Return)});
    p.roteiro.responde("SIM");  // the quotation's customer and amount
  };
  const auto exclui = comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { clicaPelaTela(j->BalcaoExcluir); });
  const struct {
    const char* Caso;
    bool OutraCaptura;
  } casos[] = {{"itens excluídos e saída", false}, {"itens excluídos e outro orçamento capturado", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    orcamentoPendente(p);
    p.executa("insert into os (Empresa,Numero,Maquina,Cliente,Tipo,Total,descontototal,tiposervico) values "
              "('LOJA','OR-00000012/a0','a0','Ana Maria','3',10,0,'Venda')");
    p.executa("insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo,VlDesconto) "
              "values ('LOJA','OR-00000012/a0','a0','1','Produto 1',1,10,10,'3',0)");
    const QString de11 = " where numero<>'OR-00000012/a0'";
    const QStringList osAntes = linhas(QString(kOsGravado).replace(" order by", de11 + " order by"));
    const QStringList osdetAntes = linhas(QString(kOsdetGravado).replace(" order by", de11 + " order by"));
    const QStringList do12 = linhas(QString(kOsdetGravado).replace(" order by", " where numero='OR-00000012/a0' order by"));
    // The size/colour cells of a0's first line.
    p.executa("delete from grademovimento");
    p.executa("insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero) select "
              "'osdet',min(recno),1,'3',2,'1','LOJA','OR-00000011/a0' from osdet where numero='OR-00000011/a0'");
    const AntesDoComando entre(olhaONumeroDoOrcamento, ruiGravaOOrcamento11(e));
    p.roteiro.limpa();
    std::vector<kv::teste::RoteiroDialogos::Acao> passos{pressiona("BtCapturarOr"), exclui, exclui};
    if (c.OutraCaptura) passos.push_back(pressiona("BtCapturarOr"));
    passos.push_back(fecha());
    p.roteiro.janela(passos);
    captura("OR-00000011/a0");
    p.roteiro.responde("SIM");  // remove
    p.roteiro.responde("SIM");  // remove
    if (c.OutraCaptura) captura("OR-00000012/a0");
    p.roteiro.responde("OK");  // put back under a new number
    if (c.OutraCaptura) {
      p.roteiro.responde("SIM");  // leave
      p.roteiro.responde("OK");   // OR-00000012/a0 put back
    }
    AbreCaixaBalcao(login);
    EXPECT_TRUE(entre.disparou());
    const QString novo = valor("select numero from os where maquina='a0' and numero<>'OR-00000012/a0'");
    ASSERT_TRUE(novo.startsWith("OR-")) << novo.toStdString();
    EXPECT_NE(novo, "OR-00000011/a0");
    EXPECT_EQ(textos().filter("voltou para a fila").value(0).toStdString(),
              QString("Ana, o Orçamento [OR-00000011/a0] não foi gravado de novo e voltou para a fila de Orçamento "
                      "com o número [" + novo + "]: outra estação gravou um orçamento com o número [OR-00000011/a0] !!!")
                  .toStdString())
        << textos().join('|').toStdString();
    // a0's quotation whole under its new number, 12's untouched, the other one back.
    const QString deA0 = " where maquina='a0' and numero<>'OR-00000012/a0'";
    EXPECT_EQ(linhas(QString(kOsGravado).replace(" order by", deA0 + " order by")),
              QStringList(osAntes).replaceInStrings("OR-00000011/a0", novo));
    EXPECT_EQ(linhas(QString(kOsdetGravado).replace(" order by", deA0 + " order by")),
              QStringList(osdetAntes).replaceInStrings("OR-00000011/a0", novo));
    EXPECT_EQ(linhas("select concat_ws('|',numero,cliente,total+0e0) from os where maquina='12'"),
              QStringList{"OR-00000011/a0|Rui|7"});
    EXPECT_EQ(linhas(QString(kOsdetGravado).replace(" order by", " where numero='OR-00000012/a0' order by")), do12);
    EXPECT_EQ(linhas("select concat_ws('|',g.numero,g.qtde+0e0) from grademovimento g join osdet d on "
                     "g.tabela='osdet' and g.id_vendadet=d.recno"),
              QStringList{novo + "|2"});
    EXPECT_TRUE(itensGravados().isEmpty());
  }
}

// The put-back of a quotation whose items were all removed failing (the server
// refuses the posting) keeps the counter open with the quotation still held,
// and the seller told to try again; leaving again puts it back, where the
// counter closed and the quotation was lost.
TEST_F(BalcaoTelaTest, OrcamentoEsvaziadoQueNaoVoltaMantemOBalcaoAberto) {
  previaPronta();
  orcamentoPendente(p);
  const QStringList osAntes = linhas(kOsGravado), osdetAntes = linhas(kOsdetGravado);
  bool falhou = false;
  defineFalhaLancamento([&](const QString& Sql) {
    if (falhou || !Sql.startsWith("insert into os ")) return 0;
    falhou = true;
    return 1146;
  });
  const auto exclui = comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { clicaPelaTela(j->BalcaoExcluir); });
  p.roteiro.janela({pressiona("BtCapturarOr"), exclui, exclui, fecha(), comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      QCoreApplication::processEvents();
                      EXPECT_TRUE(falhou);
                      EXPECT_TRUE(j->isVisible());
                      EXPECT_EQ(valor("select count(*) from os"), "0");
                      EXPECT_EQ(valor("select count(*) from osdet"), "0");
                    }),
                    fecha()});
  p.roteiro.janela({foca("OrcamentoNumero"), digita("OR-00000011/a0"), tecla(Qt::Key_Return), tecla(Qt::Key_Return),
                    tecla(Qt::Key_Return)});
  p.roteiro.responde("SIM");  // the quotation's customer and amount
  p.roteiro.responde("SIM");  // remove
  p.roteiro.responde("SIM");  // remove
  p.roteiro.responde("OK");   // not put back
  p.roteiro.responde("OK");   // put back
  AbreCaixaBalcao(login);
  defineFalhaLancamento({});
  const QStringList t = textos().filter("voltou para a fila");
  ASSERT_EQ(t.size(), 2) << textos().join('|').toStdString();
  EXPECT_TRUE(t[0].startsWith("Ana, o Orçamento [OR-00000011/a0] não voltou para a fila de Orçamento ("))
      << t[0].toStdString();
  EXPECT_TRUE(t[0].endsWith("); ele continua guardado nesta estação, tente de novo !!!")) << t[0].toStdString();
  EXPECT_EQ(t[1].toStdString(),
            "Ana, o Orçamento [OR-00000011/a0] não foi gravado de novo e voltou para a fila de Orçamento !!!");
  EXPECT_EQ(linhas(kOsGravado), osAntes);
  EXPECT_EQ(linhas(kOsdetGravado), osdetAntes);
}

// The preview's counts are read as the shop writes numbers: "2,5" instalments
// or a day "3O" is refused naming its field, never read as none; "1.000" is a
// thousand days.
TEST_F(BalcaoTelaTest, PreviaRecusaContagemQueNaoEhNumero) {
  previaPronta();
  const auto digitaEm = [](const QString& campo, const QString& texto) -> Acao {
    return [campo, texto](QObject* j) {
      foca(campo)(j);
      static_cast<TCaixaBalcao*>(j)->findChild<QLineEdit*>(campo)->selectAll();
      digita(texto)(j);
    };
  };
  int parcelasLidas = -1;
  p.roteiro.janela({entra("1"), tecla(Qt::Key_F5), digitaEm("PreviaQ2", "2,5"), pressiona("SigaPrevia"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->PreviaQ2->text(), "1");
                      EXPECT_FALSE(j->EnviarCaixa->isEnabled());
                      j->Pb3->show();
                    }),
                    digitaEm("Pb3", "3O"), pressiona("SigaPrevia"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { EXPECT_EQ(j->Pb3->text(), "0"); }),
                    digitaEm("PreviaQ2", "1.000"), pressiona("SigaPrevia"),
                    comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) { parcelasLidas = j->Previa.Valores.Parcelas[2]; }),
                    fecha()});
  p.roteiro.responde("OK");   // the instalments refused
  p.roteiro.responde("OK");   // the day refused
  p.roteiro.responde("SIM");  // leaving with items
  AbreCaixaBalcao(login);
  const QStringList t = textos();
  ASSERT_GE(t.size(), 2) << t.join('|').toStdString();
  EXPECT_TRUE(t[0].startsWith("Ana, o campo [Parcelas] ")) << t[0].toStdString();
  EXPECT_TRUE(t[1].startsWith("Ana, o campo [P3] ")) << t[1].toStdString();
  EXPECT_EQ(parcelasLidas, 1000);
}

// The preview's first date is read as its box shows it, typed by keys from a
// place of the emptied box: the day's first place left blank (" 5/01/yyyy") is
// the 5th and a two-digit year is 20yy; a blank inside the day or month
// ("5 /01/yyyy", "/" typed after one digit) stops the preview on the box, where it
// went to the till as the 5th. The year is next year's, so every date read
// whole lies after today.
TEST_F(BalcaoTelaTest, PreviaDataInicialLidaComoMostrada) {
  previaPronta();
  const QString ano = QString::number(QDate::currentDate().year() + 1);
  const QString aa = ano.right(2);
  const QString iso = ano + "-01-05";
  const struct {
    int cursor;
    QString digita, mostra;
    QString data2;  // sent; empty when the send stops
  } casos[] = {
      {1, "5/01/" + ano, " 5/01/" + ano, iso},
      {0, "05/01/" + aa, "05/01/" + aa + "  ", iso},
      {0, "5/01/" + ano, "5 /01/" + ano, {}},
      {0, "05/1/" + ano, "05/1 /" + ano, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostra.toStdString());
    p.executa("delete from os");
    p.executa("delete from transito");
    p.executa("delete from ittrans");
    p.roteiro.limpa();
    QString mostrado;
    bool focoNaData = false;
    p.roteiro.janela({entra("1"), tecla(Qt::Key_F5),
                      cartaoComData2Vazia(c.cursor),
                      digita(c.digita),
                      comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) { mostrado = j->PreviaData2->displayText(); }),
                      pressiona("SigaPrevia"),
                      // A date refused by the preview leaves the send disabled.
                      comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                        if (j->EnviarCaixa->isEnabled()) j->EnviarCaixa->click();
                      }),
                      comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                        focoNaData = QApplication::focusWidget() == j->PreviaData2;
                      }),
                      fecha()});
    if (!c.data2.isEmpty()) {
      p.roteiro.responde("SIM");  // send the items to the till
      p.roteiro.responde("OK");   // the number
    } else {
      p.roteiro.responde("OK");   // the date refused by the preview, the send left disabled
      p.roteiro.responde("SIM");  // leaving with items
    }
    AbreCaixaBalcao(login);
    EXPECT_EQ(mostrado, c.mostra);
    if (!c.data2.isEmpty()) {
      EXPECT_EQ(valor("select ifnull(data2,'NULL') from transito"), c.data2) << textos().join('|').toStdString();
    } else {
      EXPECT_EQ(valor("select count(*) from transito"), "0");
      EXPECT_TRUE(textos().contains("Ana a data inicial para Pagamento está Incorreta, por favor Verifique."))
          << textos().join('|').toStdString();
      EXPECT_TRUE(focoNaData);
    }
  }
}

// The preview's plan reads the first date as its box shows it: the day's first
// place left blank is that day; a blank inside the day ("5 /mm/yyyy") stops the
// preview on the box, where the plan was drawn from the 5th; a day past the
// month's end is lowered to the month's last day.
TEST_F(BalcaoTelaTest, PreviaPlanoDaDataInicialComoMostrada) {
  previaPronta();
  const QDate amanha = QDate::currentDate().addDays(1);
  const QString mesAno = amanha.toString("/MM/yyyy");
  const QDate fimDoMes(amanha.year(), amanha.month(), amanha.daysInMonth());
  const struct {
    int cursor;
    QString digita, mostra;
    QString plano;  // the plan's date; empty when the preview stops
  } casos[] = {
      {1, QString::number(amanha.day()) + mesAno, {}, {}},
      {0, "5" + mesAno, "5 " + mesAno, {}},
      {0, "31" + mesAno, "31" + mesAno, fimDoMes.toString("dd/MM/yyyy")},
  };
  for (auto c : casos) {
    if (c.mostra.isEmpty()) {
      // Only a one-digit day can stand with its first place blank.
      if (amanha.day() > 9) continue;
      c.mostra = " " + c.digita;
      c.plano = amanha.toString("dd/MM/yyyy");
    }
    SCOPED_TRACE(c.mostra.toStdString());
    p.roteiro.limpa();
    QString mostrado, plano;
    bool focoNaData = false, enviar = true;
    p.roteiro.janela({entra("1"), tecla(Qt::Key_F5),
                      cartaoComData2Vazia(c.cursor),
                      digita(c.digita),
                      comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) { mostrado = j->PreviaData2->displayText(); }),
                      pressiona("SigaPrevia"),
                      comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                        focoNaData = QApplication::focusWidget() == j->PreviaData2;
                        enviar = j->EnviarCaixa->isEnabled();
                        plano = j->PreviaPagamento->toPlainText();
                      }),
                      fecha()});
    if (c.plano.isEmpty()) p.roteiro.responde("OK");  // the date refused
    p.roteiro.responde("SIM");                        // leaving with items
    AbreCaixaBalcao(login);
    EXPECT_EQ(mostrado, c.mostra);
    if (c.plano.isEmpty()) {
      EXPECT_TRUE(textos().contains("Ana a data inicial para Pagamento está Incorreta, por favor Verifique."))
          << textos().join('|').toStdString();
      EXPECT_TRUE(focoNaData);
      EXPECT_FALSE(enviar);
      EXPECT_FALSE(plano.contains("CARTAO")) << plano.toStdString();
    } else {
      EXPECT_TRUE(plano.contains(" -  " + c.plano + " - F01 - CARTAO")) << plano.toStdString();
      EXPECT_TRUE(enviar);
    }
  }
}

// The preview's own keys: Enter moves on from a field (the read-only totals
// skipped), Esc leaves the preview for the entry field.
TEST_F(BalcaoTelaTest, PreviaEnterMudaDeCampoEEscSai) {
  previaPronta();
  p.roteiro.janela({entra("1"), tecla(Qt::Key_F5), foca("PreviaDescontoPercentual"), tecla(Qt::Key_Return),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      ASSERT_TRUE(j->PnPrevia->isVisible());
                      // Leaving the discount proposes the cash, where its handler puts the focus.
                      EXPECT_EQ(QApplication::focusWidget(), j->PreviaValor1);
                    }),
                    tecla(Qt::Key_Return),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(QApplication::focusWidget(), j->PreviaForma2);
                    }),
                    tecla(Qt::Key_Escape),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_FALSE(j->PnPrevia->isVisible());
                      EXPECT_EQ(QApplication::focusWidget(), j->DEntrada);
                    }),
                    fecha()});
  p.roteiro.responde("SIM");  // leave with the item on the counter
  AbreCaixaBalcao(login);
}

// With the low-profit check on, preparing the preview checks the items before
// anything else and the opening checks them again: a release refused at either
// leaves the preview shut; given twice, the preview opens.
TEST_F(BalcaoTelaTest, PreviaComLucroBaixoPedeLiberacaoAoPrepararEAoAbrir) {
  previaPronta();
  GuardaGlobal g{lucrominimovenda};
  lucrominimovenda = 20;
  p.executa("delete from cfblob where nome='vendapedirsenhalucroabaixo'");
  p.executa("insert into cfblob (nome,status) values ('vendapedirsenhalucroabaixo','T')");
  p.executa("update estoque set precocompra=9.5 where codigo='1'");  // sold at 10: about 5 % over its cost
  QStringList pedidos;
  DefineLiberacaoSupervisorSessao([&](const SessaoCaixa*, const QString&, const QString& Direito, const QString&,
                                      quint8, int, double, const QString&) {
    pedidos << Direito;
    return pedidos.size() == 2 || pedidos.size() > 3;  // the first and the third asked are refused
  });
  p.roteiro.janela({entra("1"), tecla(Qt::Key_F5),
                    comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      EXPECT_FALSE(j->PnPrevia->isVisible());
                      EXPECT_EQ(pedidos, QStringList{"liberavendalucroabaixo"});
                    }),
                    tecla(Qt::Key_F5),
                    comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      EXPECT_FALSE(j->PnPrevia->isVisible());
                      EXPECT_EQ(pedidos.size(), 3);
                    }),
                    tecla(Qt::Key_F5),
                    comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      EXPECT_TRUE(j->PnPrevia->isVisible());
                      EXPECT_EQ(pedidos.size(), 5);
                      j->PreviaSaidaClick(j->PreviaSaida);
                    }),
                    fecha()});
  p.roteiro.responde("SIM");  // leave with the item on the counter
  AbreCaixaBalcao(login);
  DefineLiberacaoSupervisorSessao(AberturaLiberacaoSessao{});
}

// Money typed over a discount by percentage: the percentage shows "0,00" as
// soon as the money changes, and leaving it asks the release of the money above
// the maximum (5 % typed, then 20,00 of 40,00: 50 %); refused, no discount stays.
TEST_F(BalcaoTelaTest, DescontoEmDinheiroDigitadoZeraOPercentual) {
  previaPronta();
  Variaveis->ListaConfigLocal << "caixadescontototalvisivel";
  DescontoMaximo = 10;
  QStringList pedidos;
  DefineLiberacaoSupervisorSessao([&](const SessaoCaixa*, const QString&, const QString& Direito, const QString&,
                                      quint8, int, double, const QString&) {
    pedidos << Direito;
    return false;
  });
  p.roteiro.janela({entra("*4"), entra("1"), tecla(Qt::Key_F5), foca("PreviaDescontoPercentual"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { j->PreviaDescontoPercentual->clear(); }),
                    digita("5"), foca("PreviaDescontoReal"),
                    comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      EXPECT_EQ(j->PreviaDescontoReal->text().toStdString(), "2,00");
                      EXPECT_TRUE(pedidos.isEmpty());
                      j->PreviaDescontoReal->selectAll();
                    }),
                    digita("20"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->PreviaDescontoPercentual->text().toStdString(), "0,00");
                    }),
                    tecla(Qt::Key_Tab),
                    comoJanela<TCaixaBalcao>([&](TCaixaBalcao* j) {
                      EXPECT_EQ(pedidos.size(), 1);
                      EXPECT_EQ(j->PreviaDescontoReal->text().toStdString(), "0,00");
                      EXPECT_EQ(j->PreviaLiquido->text().toStdString(), "40,00");
                      j->PreviaSaidaClick(j->PreviaSaida);
                    }),
                    fecha()});
  p.roteiro.responde("SIM");  // leave, the items discarded
  AbreCaixaBalcao(login);
  DefineLiberacaoSupervisorSessao(AberturaLiberacaoSessao{});
}

// The preview's numbers are read as typed: a discount of "7,5.1" % is refused
// naming its field; "7.5" (the main keyboard's point, once a discount of 75 %)
// takes 7,5 % off.
TEST_F(BalcaoTelaTest, DescontoDaPreviaComPontoDecimalLidoEForaDeFormaRecusado) {
  previaPronta();
  Variaveis->ListaConfigLocal << "caixadescontototalvisivel";
  const auto desconto = [](const QString& texto) {
    return [texto](QObject* j) {
      foca("PreviaDescontoPercentual")(j);
      static_cast<TCaixaBalcao*>(j)->PreviaDescontoPercentual->clear();
      digita(texto)(j);
      tecla(Qt::Key_Tab)(j);
    };
  };
  p.roteiro.janela({entra("*4"), entra("1"), tecla(Qt::Key_F5), desconto("7,5.1"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->PreviaLiquido->text().toStdString(), "40,00");
                    }),
                    desconto("7.5"),
                    comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->PreviaLiquido->text().toStdString(), "37,00");
                      j->PreviaSaidaClick(j->PreviaSaida);
                    }),
                    fecha()});
  p.roteiro.responde("OK");   // the refusal
  p.roteiro.responde("SIM");  // leave, the items discarded
  AbreCaixaBalcao(login);
  ASSERT_FALSE(textos().isEmpty());
  EXPECT_TRUE(textos().front().startsWith("Ana, o campo [Desc %]")) << textos().join("\n").toStdString();
}

// The screen opened in a session works as the session says whatever the
// program's values: its user in the questions, its limit of quantity asked, its
// workstation's tables and till number in the note sent; a total too wide for
// its display shows its leading digits.
TEST_F(BalcaoTelaTest, TelaTrabalhaNaSessaoDeQuemAbreEMostraOTotalInteiro) {
  previaPronta();
  produto("9", 100000, "precovenda=17.90");
  GuardaGlobal ativo{kvtest::GuardaGlobal::servico(SistemaEmExecucao, RepoeSistemaEmExecucao)};
  DefineSistemaEmExecucao(QStringLiteral("Balcão"));
  SessaoCaixa sessao = SessaoCaixaDoPrograma();
  sessao.Login.Apelido = QStringLiteral("Bia");
  sessao.Config.caixaqtdeconfirmar = 1000;
  ProgramaAoContrario contrario;
  const QString valor = QStringLiteral("1.789.982,10");
  p.roteiro.janela({entra("*99999"), entra("9"), comoJanela<TCaixaBalcao>([&valor](TCaixaBalcao* j) {
                      EXPECT_EQ(j->CaixaDb()->Sessao().Apelido(), "Bia");
                      EXPECT_EQ(j->TotalDisplay->text(), valor);
                      // However narrow the display, its leading digits.
                      j->TotalDisplay->setFixedWidth(60);
                      j->TotalDisplay->grab();  // drawn
                      const kv::TextoQueCabe t = kv::MostradoNoControle(j->TotalDisplay);
                      EXPECT_TRUE(t.Texto.startsWith(QStringLiteral("1.7"))) << t.Texto.toStdString();
                      EXPECT_EQ(j->TotalDisplay->toolTip(), t.Inteiro ? QString() : valor);
                    }),
                    tecla(Qt::Key_F5), comoJanela<TCaixaBalcao>([&valor](TCaixaBalcao* j) {
                      EXPECT_EQ(j->PreviaTotal->text(), valor);
                      EXPECT_EQ(j->PreviaValor1->text(), valor);
                    }),
                    pressiona("SigaPrevia"), pressiona("EnviarCaixa"), fecha()});
  p.roteiro.responde("SIM");  // the quantity confirmed
  p.roteiro.responde("SIM");  // send the items to the till
  p.roteiro.responde("OK");   // the number
  {
    TCaixaBalcao balcao;
    balcao.Executar(login, sessao);
  }
  EXPECT_EQ(textos().value(0), "Bia, a quantidade [ 99.999 ] passa de 1.000 unidades, confirma a quantidade ?");
  for (const QString& t : textos()) EXPECT_TRUE(t.startsWith("Bia")) << t.toStdString();
  EXPECT_EQ(linhas("select concat(empresa,'|',maquina,'|',cast(total as double)) from transito"),
            QStringList{"LOJA|a0|1789982.1"});
  EXPECT_EQ(linhas("select codigo,concat(cast(qtde as double)) from ittrans"), QStringList{"9|99999"});
}

// With the workstation's option displaytorregertec the customer's pole display
// shows the total as the preview opens and "Balcão Livre" once the last item
// is removed; without it nothing is written there.
TEST_F(BalcaoTelaTest, DisplayDoClienteComOTotalDaPreviaEOBalcaoLivre) {
  previaPronta();
  for (bool ligado : {true, false}) {
    SCOPED_TRACE(ligado);
    Variaveis->ListaConfigLocal.removeAll("displaytorregertec");
    if (ligado) Variaveis->ListaConfigLocal << "displaytorregertec";
    SessaoCaixa sessao = SessaoCaixaDoPrograma();
    QStringList display;
    sessao.DisplayCliente = [&display](int l, int c, const QString& t) {
      display << QStringLiteral("%1|%2|").arg(l).arg(c) + t;
    };
    p.roteiro.limpa();
    p.roteiro.janela({entra("*2"), entra("1"), tecla(Qt::Key_F5),
                      comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) { j->PreviaSaidaClick(j->PreviaSaida); }),
                      tecla(Qt::Key_F4), fecha()});
    p.roteiro.responde("SIM");  // remove the item
    {
      TCaixaBalcao balcao;
      balcao.Executar(login, sessao);
    }
    EXPECT_EQ(display, (ligado ? QStringList{"1|1| Total = 20,00", "1|1|  Balcão Livre"} : QStringList{}));
  }
}

TEST_F(BalcaoTelaTest, LeitorSerialEntregaAoCampoDeEntrada) {
  LeitorPseudoTerminal leitor;
  ASSERT_TRUE(leitor.abre("kvb"));
  p.executa(leitor.configuracao());
  p.executa("update configgrla0 set LeitorStopbits='2'");
  p.roteiro.janela({comoJanela<TCaixaBalcao>([&leitor](TCaixaBalcao* j) {
                      // The port opened with the workstation's line (a terminal
                      // keeps its own 8 data bits, so the stop bits show it).
                      EXPECT_TRUE(leitor.linha().c_cflag & CSTOPB);
                      // The focus elsewhere: the reading still goes to DEntrada.
                      j->CbTipoPreco->setFocus();
                      EXPECT_TRUE(leitor.le("1\r\n"));
                    }),
                    aguarda(1500), comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "10,00");
                      EXPECT_TRUE(j->DEntrada->text().isEmpty());
                    }),
                    fecha()});
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
}

// A workstation with a scale shows its weight beside the note; the pointer hides
// while the screen is open unless the workstation shows it; a mouse move over
// the screen restarts the idle countdown.
TEST_F(BalcaoTelaTest, BalancaPonteiroEOciosoDaEstacao) {
  int reinicios = 0;
  kv::defineReinicioOcioso([&] { ++reinicios; });
  struct Volta {
    ~Volta() { kv::defineReinicioOcioso({}); }
  } volta;
  GuardaGlobal ativo{kvtest::GuardaGlobal::servico(SistemaEmExecucao, RepoeSistemaEmExecucao)};
  DefineSistemaEmExecucao(QStringLiteral("Balcão"));
  SessaoCaixa sessao = SessaoCaixaDoPrograma();
  sessao.Config.Balanca = "Toledo Prix 4";
  p.roteiro.janela({comoJanela<TCaixaBalcao>([&reinicios](TCaixaBalcao* j) {
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                      ASSERT_TRUE(j->Balanca());
                      EXPECT_TRUE(j->Balanca()->isVisible());
                      EXPECT_EQ(j->Balanca()->parentWidget(), j->PnFigura);
                      EXPECT_FALSE(j->Balanca()->isWindow());
                      EXPECT_EQ(CapturaBalanca(), &j->Balanca()->Captura);
                      for (QWidget* w : {static_cast<QWidget*>(j), static_cast<QWidget*>(j->DEntrada),
                                         static_cast<QWidget*>(j->DbgVenda->viewport()),
                                         static_cast<QWidget*>(j->BalcaoPagar)})
                        EXPECT_EQ(w->cursor().shape(), Qt::BlankCursor) << w->objectName().toStdString();
                      reinicios = 0;
                      QTest::mouseMove(j->DbgVenda->viewport(), QPoint(20, 20));
                      QTest::mouseMove(j->DbgVenda->viewport(), QPoint(40, 30));
                      EXPECT_GE(reinicios, 1);
                    }),
                    fecha()});
  {
    TCaixaBalcao balcao;
    balcao.Executar(login, sessao);
  }
  EXPECT_EQ(CapturaBalanca(), nullptr);
  // With MouseVisivel the pointer stays.
  sessao.Config.ListaConfigLocal << "mousevisivel";
  p.roteiro.janela({comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                      EXPECT_EQ(j->cursor().shape(), Qt::ArrowCursor);
                      EXPECT_EQ(j->BalcaoPagar->cursor().shape(), Qt::ArrowCursor);
                    }),
                    fecha()});
  {
    TCaixaBalcao balcao;
    balcao.Executar(login, sessao);
  }
  EXPECT_TRUE(textos().isEmpty()) << textos().join(" | ").toStdString();
}

TEST_F(BalcaoTelaTest, PortaDoLeitorAusenteAvisaUmaVezEOBalcaoFunciona) {
  p.executa("update configgrla0 set LeitorSerial='Symbol LS7708',LeitorPorta='/tmp/kvnx'");
  p.roteiro.responde("OK");
  p.roteiro.janela({entra("1"), comoJanela<TCaixaBalcao>([](TCaixaBalcao* j) {
                      EXPECT_EQ(j->TotalDisplay->text().toStdString(), "10,00");
                    }),
                    fecha()});
  p.roteiro.responde("SIM");
  AbreCaixaBalcao(login);
  EXPECT_EQ(textos().value(0), "Um outro programa já está usando a porta, ou a mesma não existe!");
}

}  // namespace
}  // namespace kvtest
