// The purchase entry window driven headless as a stock keeper does: from the
// movement screen's opener, the file chosen, the options by their captions, the
// posting by Enter; the access-key panel against the test authority.
#include <gtest/gtest.h>

#include <QApplication>

#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "fiscal/gui/EstAssociaCod.h"
#include "fiscal/gui/NfeEntXml.h"
#include "fiscal/gui/Nfe_DownXmlInfManif.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "fiscal/nfe/NfeEntradaXml.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "platform/KvIniMemoria.h"
#include "fiscal/nfe/tests/NfeEntradaXmlTeste.h"
#include "common/gui/F3Sql.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvGrade.h"
#include "pos/gui/PagarMovimento.h"
#include "pos/gui/ProdCx.h"
#include "products/gui/EstCad.h"
#include "products/gui/EstUnidadeRelacionada.h"
#include "common/SessaoPrograma.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/gui/EstMovRegistros.h"
#include "tables/gui/Tabelas.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvDireitosTeste.h"

using namespace kv::teste;
using kvtest::clica;
using kvtest::teclaEm;
using namespace kvtest::entrada;

namespace {

void capturaEntrada(QWidget* janela, const QString& nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty() || !janela) return;
  QCoreApplication::processEvents();
  janela->window()->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

void ativaEntrada(QWidget* j) {
  j->activateWindow();
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), j);
  EXPECT_TRUE(j->isVisible());
}

class TelaEntradaXml : public CenarioEntrada {
protected:
  void SetUp() override {
    CenarioEntrada::SetUp();
    InstalaJanelaEntradaXml();
    InstalaJanelaManifesto();
  }
  void TearDown() override {
    nfeentrada::DefineJanelaEntradaXml({});
    nfemanifesto::DefineJanelaManifesto({});
    DefineListaProdutosAssociacao({});
    DefineListaProdutosMovimento({});
    DefineEscolheUnidadeRelacionada({});
    CenarioEntrada::TearDown();
  }
  // The note saved where the stock keeper keeps it, then entered by the relate
  // method at once (as the recipient-manifest window does): the purchase's number.
  QString entraRelacionando(const NotaXml& n) {
    const QString arquivo = p.amb.pasta() + QStringLiteral("/nota%1.xml").arg(n.nNF);
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(nfeAssinada(n));
    f.close();
    nfeentrada::AberturaEntradaXml a;
    a.Empresa = QStringLiteral("LOJA");
    a.Arquivo = arquivo;
    a.Executar = true;
    return nfeentrada::AbreEntradaXml(a);
  }
};

TEST_F(TelaEntradaXml, ProdutoNovoDaAssociacaoECompletadoNoCadastroDeEstoque) {
  // The default: the new product is completed in the product register, not inserted with the row's price.
  p.executa("delete from codorigfornec");
  p.executa("delete from cfblob where nome='xmlcadastrodireto'");
  kvtest::GuardaGlobal direitos{kvtest::DireitosDoLogado(),
                                QStringList{"estincluirestoque", "estalterarestoque", "estalterarpreco"}};
  MontaEmpresasVisiveisDoPrograma();  // the register's companies, as the login leaves them
  NotaXml n;
  n.nNF = 701;
  n.itens[0].cProd = QStringLiteral("FORN-NOVO");
  n.itens[0].xProd = QStringLiteral("Cafe em graos 1kg");
  n.itens[0].uCom = QStringLiteral("PCT");
  QString codigo;
  p.roteiro.janela(comoJanela<TFormAssociaCod>([&](TFormAssociaCod* j) {
    ativaEntrada(j);
    ASSERT_EQ(j->DbGridProdutos->rowCount(), 1);
    p.roteiro.responde(QStringLiteral("SIM"));  // register the items without a product now
    clica(j->BtConcluir);
  }));
  p.roteiro.janela(comoJanela<TEstoqueCadastro>([&](TEstoqueCadastro* j) {
    ativaEntrada(j);
    TZQuery& estoque = j->Arquivos->Estoque;
    // On the new product alone, in edit, with the register's other ways out closed.
    ASSERT_EQ(estoque.RecordCount(), 1);
    EXPECT_EQ(estoque.State(), dsEdit);
    codigo = estoque.FieldByName(QStringLiteral("codigo"))->AsString();
    EXPECT_EQ(estoque.FieldByName(QStringLiteral("descricao"))->AsString(), QStringLiteral("Cafe em graos 1kg"));
    EXPECT_EQ(estoque.FieldByName(QStringLiteral("unidade"))->AsString(), QStringLiteral("PCT"));
    for (QWidget* b : {static_cast<QWidget*>(j->BtIncluir), static_cast<QWidget*>(j->BtExcluir),
                       static_cast<QWidget*>(j->BtEstoqueClonar)})
      EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QWidget* w = j->PrecoVenda; w; w = w->parentWidget())
      if (j->Pagina->indexOf(w) >= 0) j->Pagina->setCurrentWidget(w);
    clica(j->PrecoVenda);
    for (QChar c : QStringLiteral("12,50")) teclaEm(j->PrecoVenda, 0, QString(c));
    p.roteiro.responde(QStringLiteral("NAO"));  // the margin is not recalculated
    teclaEm(j->PrecoVenda, Qt::Key_Tab);
    clica(j->BtGravar);
    EXPECT_EQ(p.valor(QStringLiteral("select 0+precovenda from estoque where codigo='%1'").arg(codigo)),
              QStringLiteral("12.5000"))
        << p.roteiro.textos().join(u'\n').toStdString();
    clica(j->BtSaida);
  }));
  const QString numero = entraRelacionando(n);
  ASSERT_FALSE(numero.isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_FALSE(p.roteiro.textos().join(u'\n').contains(QStringLiteral("item sem relacionamento")));
  EXPECT_EQ(p.valor("select concat(codigo,'|',cfop) from codorigfornec"), codigo + QStringLiteral("|1102"));
  // The supplier's sale (5102) with no rule of the regime is entered as a purchase.
  EXPECT_EQ(p.valor(QStringLiteral("select concat(codigo,'|',0+qtde,'|',natureza) from vendadet where numero='%1'")
                        .arg(numero)),
            codigo + QStringLiteral("|2.0000|1102"));
  EXPECT_EQ(p.valor(QStringLiteral("select natureza from venda where numero='%1'").arg(numero)), QStringLiteral("1102"));
  EXPECT_EQ(p.valor(QStringLiteral("select concat(0+saldo,'|',0+precovenda) from estoque where codigo='%1'").arg(codigo)),
            QStringLiteral("2.0000|12.5000"));
}

// A note of two supplier codes, FORN-RA and FORN-RB.
NotaXml notaDeDoisCodigos(int Numero) {
  NotaXml n;
  n.nNF = Numero;
  n.itens[0].cProd = QStringLiteral("FORN-RA");
  n.itens.push_back(ItemXml());
  n.itens[1].cProd = QStringLiteral("FORN-RB");
  return n;
}

// The texts of the grid's row, column by column.
QStringList textosDaLinha(QTableWidget* g, int Linha) {
  QStringList t;
  for (int c = 0; c < g->columnCount(); ++c) t << (g->item(Linha, c) ? g->item(Linha, c)->text() : QString());
  return t;
}

// The product code typed in the association grid's row, ended by Enter.
void digitaCodigoNaGrade(QTableWidget* g, int linha, const QString& texto) {
  g->setFocus();
  g->setCurrentCell(linha, 8);
  g->editItem(g->item(linha, 8));
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  for (QChar c : texto) teclaEm(editor, 0, QString(c));
  teclaEm(editor, Qt::Key_Return);
}

// 12 rebuilds the supplier code's rows (another note of the supplier) while a0's
// grid shows them: the product a0 types on its row is refused and told, the
// grid read again, where the save passed for done and the row stayed unlinked.
TEST_F(TelaEntradaXml, ProdutoDigitadoEmLinhaRefeitaEmOutraEstacaoERecusado) {
  p.executa("delete from codorigfornec");
  NotaXml n;
  n.nNF = 703;
  n.itens[0].cProd = QStringLiteral("FORN-RF");
  kvtest::DuasEstacoes e(p.amb);
  p.roteiro.janela(comoJanela<TFormAssociaCod>([&](TFormAssociaCod* j) {
    ativaEntrada(j);
    QTableWidget* g = j->DbGridProdutos;
    ASSERT_EQ(g->rowCount(), 1);
    e.B.executa("delete from codorigfornec");
    e.B.executa("insert into codorigfornec (empresa,codigobarra,fornecedor,nitem) values "
                "('LOJA','FORN-RF','11.444.777/0001-61',1)");
    digitaCodigoNaGrade(g, 0, QStringLiteral("0002"));
    ASSERT_FALSE(p.roteiro.mensagens().empty());
    EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("a relação do código [FORN-RF] foi refeita em outra "
                                                                 "estação (outra nota do fornecedor): nada foi gravado")))
        << p.roteiro.ultima().texto.toStdString();
    EXPECT_EQ(g->item(0, 8)->text(), QString());
    clica(j->BtSaida);
  }));
  // The capture given up, the entry window is left by Esc.
  p.roteiro.janela(comoJanela<TNotaEntradaXml>([&](TNotaEntradaXml* j) {
    ativaEntrada(j);
    teclaEm(j->CbEmpresa, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  EXPECT_TRUE(entraRelacionando(n).isEmpty());
  EXPECT_EQ(p.linhas("select concat(codigobarra,'|',coalesce(codigo,'')) from codorigfornec"), QStringList{});
}

// 12 rebuilds the supplier's rows leaving only the note's second code while
// a0's grid shows both. A product typed on the first row is refused, and
// "Concluir" refuses a row without a sale price pointing at the first row:
// either way the grid shows the rows as they now stand, where it kept FORN-RA
// on the first row and its old second row, so what a0 typed there reached
// FORN-RB's row or no row at all (shown typed, never saved, nothing told).
TEST_F(TelaEntradaXml, GradeRefeitaEmOutraEstacaoMostraAsLinhasComoEstao) {
  const struct {
    const char* nome;
    const char* refeita;  // the product and sale price of the row 12 leaves
    const char* aviso;
    std::function<void(TFormAssociaCod*, QTableWidget*)> age, depois;
  } casos[] = {
      {"ProdutoDigitado", "null,null", "a relação do código [FORN-RA] foi refeita",
       [](TFormAssociaCod*, QTableWidget* g) { digitaCodigoNaGrade(g, 0, QStringLiteral("0002")); },
       [&](TFormAssociaCod*, QTableWidget* g) {
         // The row left is the one typed on now, and its product is saved.
         digitaCodigoNaGrade(g, 0, QStringLiteral("0002"));
         EXPECT_EQ(p.linhas("select concat(codigobarra,'|',coalesce(codigo,'')) from codorigfornec"),
                   QStringList{QStringLiteral("FORN-RB|0002")});
       }},
      {"Concluir", "'0002',0", "preço de venda zerado",
       [](TFormAssociaCod* j, QTableWidget*) { clica(j->BtConcluir); },
       [](TFormAssociaCod*, QTableWidget* g) { EXPECT_EQ(g->currentRow(), 0); }},
  };
  kvtest::DuasEstacoes e(p.amb);
  int numero = 704;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    p.executa("delete from codorigfornec");
    const NotaXml n = notaDeDoisCodigos(numero++);
    p.roteiro.janela(comoJanela<TFormAssociaCod>([&](TFormAssociaCod* j) {
      ativaEntrada(j);
      QTableWidget* g = j->DbGridProdutos;
      ASSERT_EQ(g->rowCount(), 2);
      e.B.executa("delete from codorigfornec");
      e.B.executa(QString("insert into codorigfornec (empresa,codigobarra,fornecedor,nitem,codigo,precovenda) "
                          "values ('LOJA','FORN-RB','11.444.777/0001-61',2,%1)")
                      .arg(k.refeita));
      p.roteiro.limpa();
      k.age(j, g);
      ASSERT_FALSE(p.roteiro.mensagens().empty());
      EXPECT_TRUE(p.roteiro.ultima().texto.contains(QString::fromUtf8(k.aviso))) << p.roteiro.ultima().texto.toStdString();
      ASSERT_EQ(g->rowCount(), 1);
      const QStringList linha = textosDaLinha(g, 0);
      EXPECT_TRUE(linha.contains(QStringLiteral("FORN-RB"))) << linha.join('|').toStdString();
      EXPECT_FALSE(linha.contains(QStringLiteral("FORN-RA"))) << linha.join('|').toStdString();
      k.depois(j, g);
      clica(j->BtSaida);
    }));
    p.roteiro.janela(comoJanela<TNotaEntradaXml>([&](TNotaEntradaXml* j) {
      ativaEntrada(j);
      teclaEm(j->CbEmpresa, Qt::Key_Escape, QStringLiteral("\x1b"));
    }));
    EXPECT_TRUE(entraRelacionando(n).isEmpty());
  }
}

TEST_F(TelaEntradaXml, AssociacaoPeloF3NaturezaProdutoUnidadeRelacionadaEUnidadeDaLista) {
  p.executa("delete from codorigfornec");
  p.executa("delete from estoqueunidade");
  p.executa("delete from natureza");
  p.executa("insert into natureza (codigo,descricao) values ('1102','Compra para revenda'),('1403','Compra ST')");
  // The related units: a box of 12 of product 0002; a bundle of another product.
  p.executa("insert into estoqueunidade (empresa,id_estoque,unidade,qtde,codigofornecedor,descricao,precovenda) "
            "select 'LOJA',recno,'CX',12,'7890000000012','CX de 12',50 from estoque where codigo='0002'");
  p.executa("insert into estoqueunidade (empresa,id_estoque,unidade,qtde,codigofornecedor,descricao,precovenda) "
            "select 'LOJA',recno,'FD',6,'7890000000006','FD de 6',25 from estoque where codigo='0003'");
  p.executa("delete from cfblob where nome='xmlignoraunidrelacionada'");
  kvtest::GuardaGlobal relacionadas{UsaUnidadeRelacionada, true};
  InstalaEscolhaUnidadeRelacionada();
  InstalaPagarMovimento();
  NotaXml n;
  n.nNF = 702;
  n.itens[0].cProd = QStringLiteral("FORN-CX");
  p.roteiro.janela(comoJanela<TFormAssociaCod>([&](TFormAssociaCod* j) {
    ativaEntrada(j);
    QTableWidget* g = j->DbGridProdutos;
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_FALSE(g->isColumnHidden(11));
    g->setFocus();
    // F3 on the nature: the natures' lookup.
    g->setCurrentCell(0, 5);
    p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* f) {
                        EXPECT_EQ(f->windowTitle(), QStringLiteral("Natureza da Operação"));
                        EXPECT_EQ(f->Query.RecordCount(), 2);
                      }),
                      digita(QStringLiteral("1403")), tecla(Qt::Key_Return)});
    teclaEm(g, Qt::Key_F3);
    EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("1403"));
    EXPECT_EQ(g->currentColumn(), 6);
    // F3 on the stock code: the product list, then the product's related unit.
    g->setCurrentCell(0, 8);
    p.roteiro.janela({comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* l) {
                        EXPECT_EQ(QApplication::activeModalWidget(), l);
                        ASSERT_TRUE(l->EstoqueCx.Locate("codigo", "0002"));
                        l->DbgProduto->setFocus();
                      }),
                      tecla(Qt::Key_Return), pressiona(QStringLiteral("BtTransfereEscolha"))});
    p.roteiro.janela({comoJanela<TEstoqueUnidadeRelacionada>([](TEstoqueUnidadeRelacionada* u) {
                        EXPECT_EQ(u->EstoqueUnidade.RecordCount(), 1);
                        u->DbgEstoqueUnidade->setFocus();
                      }),
                      tecla(Qt::Key_Return)});
    teclaEm(g, Qt::Key_F3);
    EXPECT_EQ(g->item(0, 8)->text(), QStringLiteral("0002"));
    EXPECT_EQ(g->item(0, 9)->text(), QStringLiteral("CX"));
    EXPECT_EQ(g->item(0, 11)->text(), QStringLiteral("12,0000"));
    EXPECT_EQ(g->item(0, 14)->text(), QStringLiteral("5,00"));
    EXPECT_EQ(g->currentColumn(), 9);
    // The unit is picked from the related units, not typed.
    ativaEntrada(j);
    g->editItem(g->item(0, 9));
    auto* lista = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(lista, nullptr) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    EXPECT_FALSE(lista->isEditable());
    QStringList oferecidas;
    for (int i = 0; i < lista->count(); ++i) oferecidas << lista->itemText(i);
    EXPECT_EQ(oferecidas, (QStringList{"CX", "FD"}));
    teclaEm(lista, Qt::Key_Down);
    teclaEm(lista, Qt::Key_Return);
    EXPECT_EQ(g->item(0, 9)->text(), QStringLiteral("FD"));
    // Enter moves on to the next column.
    g->setFocus();
    teclaEm(g, Qt::Key_Return);
    EXPECT_EQ(g->currentColumn(), 10);
    clica(j->BtConcluir);
  }));
  const QString numero = entraRelacionando(n);
  ASSERT_FALSE(numero.isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor("select concat(codigo,'|',unidade,'|',0+qtderelacionada,'|',cfop) from codorigfornec"),
            QStringLiteral("0002|FD|12.0000|1403"));
  EXPECT_EQ(p.valor(QStringLiteral("select concat(codigo,'|',unidade,'|',0+qtderelacionada,'|',natureza) from vendadet "
                                   "where numero='%1'")
                        .arg(numero)),
            QStringLiteral("0002|FD|12.0000|1403"));
  EXPECT_EQ(p.valor("select 0+saldo from estoque where codigo='0002'"), QStringLiteral("24.0000"));
}

TEST_F(TelaEntradaXml, ArquivoEscolhidoOpcoesPelasLegendasEExecutar) {
  NotaXml n;
  n.dups = {{"2027-01-10", 20}};
  n.itens[0].CFOP = QStringLiteral("6102");  // a sale from another state
  const QString arquivo = p.amb.pasta() + QStringLiteral("/compra.xml");
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(nfeProc(nfeAssinada(n), chaveXml(n)));
  }
  p.roteiro.janela(comoJanela<TNotaEntradaXml>([&](TNotaEntradaXml* j) {
    ativaEntrada(j);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Entrada de nota pelo Xml - mod. 55"));
    EXPECT_EQ(j->CbEmpresa->currentText(), QStringLiteral("LOJA"));
    EXPECT_FALSE(j->pnChaveAcesso->isVisible());
    // "Executar" without a file points at the file.
    clica(j->BtSiga);
    EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("defina primeiro o XML")));
    EXPECT_EQ(QApplication::focusWidget(), j->EdNomeXml);
    p.roteiro.respondeDialogo(arquivo);
    clica(j->BtCapturarXML);
    EXPECT_EQ(j->EdNomeXml->text(), arquivo);
    clica(j->L4);
    EXPECT_TRUE(j->CkProdFabrica->isChecked());
    clica(j->L3);
    EXPECT_TRUE(j->CkProdInterno->isChecked() && !j->CkProdFabrica->isChecked());
    clica(j->L2);
    EXPECT_TRUE(j->CkDividirMVA->isChecked());
    capturaEntrada(j, QStringLiteral("entrada_xml"));
    p.roteiro.responde(QStringLiteral("SIM"));  // the payables
    clica(j->BtSiga);
  }));
  // The progress window follows the items and is gone before the success message.
  QStringList progresso;
  DefineApresentadorProgresso([&](const QString& Titulo, const QString& Comando, const QString& Texto, int Passo, int Maximo) {
    progresso << QStringList{Comando, Titulo, Texto, QString::number(Passo), QString::number(Maximo),
                             QString::number(p.roteiro.textos().size())}
                     .join(u'|');
  });
  nfeentrada::AberturaEntradaXml a;
  const QString numero = nfeentrada::AbreEntradaXml(a);
  DefineApresentadorProgresso({});
  ASSERT_FALSE(numero.isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor(QStringLiteral("select danfe from venda where numero='%1'").arg(numero)), chaveXml(n));
  // Entered as a purchase from another state, the item and the movement alike.
  EXPECT_EQ(p.valor(QStringLiteral("select concat(v.natureza,'|',group_concat(d.natureza)) from venda v join vendadet d "
                                   "on d.numero=v.numero and d.empresa=v.empresa where v.numero='%1'")
                        .arg(numero)),
            QStringLiteral("2102|2102"));
  EXPECT_EQ(p.valor("select count(*) from recpag"), QStringLiteral("1"));
  EXPECT_EQ(p.roteiro.ultima().titulo, QStringLiteral("Sucesso"));
  const QString antesDoSucesso = QString::number(p.roteiro.textos().size() - 1);
  EXPECT_EQ(progresso, (QStringList{QStringLiteral("criar|Captura de XML||-1|1|") + antesDoSucesso,
                                    QStringLiteral("andamento||Adicionando itens...|1|0|") + antesDoSucesso,
                                    QStringLiteral("fechar|Capturando XML||0|0|") + antesDoSucesso}));

  // The options ticked are the ones shown at the next opening; Esc leaves.
  p.roteiro.limpa();
  p.roteiro.janela(comoJanela<TNotaEntradaXml>([&](TNotaEntradaXml* j) {
    ativaEntrada(j);
    EXPECT_TRUE(j->CkDividirMVA->isChecked());
    EXPECT_TRUE(j->CkProdInterno->isChecked());
    // "Ver todo o arquivo de relação": the window minimised while the table is open.
    p.roteiro.janela({comoJanela<TTabelasAdmin>([&](TTabelasAdmin*) { EXPECT_TRUE(j->isMinimized()); }),
                      resultado(mrCancel)});
    clica(j->BtEditar);
    EXPECT_FALSE(j->isMinimized());
    ativaEntrada(j);
    teclaEm(j->CbEmpresa, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  EXPECT_TRUE(nfeentrada::AbreEntradaXml(a).isEmpty());
}

TEST_F(TelaEntradaXml, PainelDaChaveConsultaADistribuicao) {
  const QString chave = QStringLiteral("35261211444777000161550010000009991123456780");
  p.roteiro.janela(comoJanela<TNotaEntradaXml>([&](TNotaEntradaXml* j) {
    ativaEntrada(j);
    const QRect captura = j->PnCapturaXml->geometry();
    clica(j->BtOnLine);
    EXPECT_TRUE(j->pnChaveAcesso->isVisible());
    // Centred over the window, the capture panel staying as it was.
    EXPECT_LE((j->pnChaveAcesso->geometry().center() - j->rect().center()).manhattanLength(), 2);
    EXPECT_EQ(j->PnCapturaXml->geometry(), captura);
    EXPECT_EQ(QApplication::focusWidget(), j->EdtChaveDeAcesso);
    EXPECT_TRUE(j->RbDowMetodoMontado->isEnabled());  // the portal method; the window says when the browser is missing
    capturaEntrada(j, QStringLiteral("entrada_xml_chave"));
    clica(j->BtCapturarXmlCertificado);
    EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("Favor preencher a chave de acesso!"));
    for (QChar c : chave) teclaEm(j->EdtChaveDeAcesso, 0, QString(c));
    p.roteiro.limpa();
    clica(j->BtCapturarXmlCertificado);
    // Nothing of that key: the authority's answer, then the notice.
    ASSERT_EQ(p.roteiro.textos().size(), 2) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_TRUE(p.roteiro.textos()[0].startsWith(QStringLiteral("Retorno: 137")));
    EXPECT_TRUE(p.roteiro.textos()[1].startsWith(QStringLiteral("Não foi possível baixar o XML!")));
    // The exchange's state is not left in the alert panel.
    ASSERT_FALSE(p.roteiro.alertas().isEmpty());
    EXPECT_EQ(p.roteiro.alertas().last(), QString());
    EXPECT_FALSE(j->pnChaveAcesso->isVisible());
    EXPECT_TRUE(j->EdNomeXml->text().isEmpty());
    teclaEm(j->CbEmpresa, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  nfeentrada::AbreEntradaXml({});
  // The distribution request went out valid against its schema.
  bool achou = false;
  for (const auto& r : aut->requisicoes())
    if (r.servico == QLatin1String("NFeDistribuicaoDFe")) {
      achou = true;
      EXPECT_TRUE(r.esquemaValido) << r.errosEsquema.join(u'\n').toStdString();
      EXPECT_TRUE(r.mensagem.contains(chave.toUtf8()));
    }
  EXPECT_TRUE(achou);
}

// The distribution hands over the note of the key, but the note is not the
// key's own (its number is another): the user is told it was refused and why,
// not sent to manifest a note the service did deliver; nothing is saved.
TEST_F(TelaEntradaXml, NotaBaixadaPelaChaveERecusadaDizPorQue) {
  NotaXml n;
  n.nNF = 998;
  const QString chave = chaveXml(n);
  QString inf = infNFeXml(n);
  inf.replace(QStringLiteral("<nNF>998</nNF>"), QStringLiteral("<nNF>997</nNF>"));
  ASSERT_FALSE(aut->registraNota(kv::assinaXml((QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
                                                inf + QStringLiteral("</NFe>"))
                                                   .toUtf8(),
                                               QStringLiteral("NFe"), QStringLiteral("infNFe"),
                                               certificadoXml(pfxDoEmitente(n))))
                   .isEmpty());
  p.roteiro.janela(comoJanela<TNotaEntradaXml>([&](TNotaEntradaXml* j) {
    ativaEntrada(j);
    clica(j->BtOnLine);
    for (QChar c : chave) teclaEm(j->EdtChaveDeAcesso, 0, QString(c));
    p.roteiro.limpa();
    clica(j->BtCapturarXmlCertificado);
    ASSERT_EQ(p.roteiro.textos().size(), 2) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(p.roteiro.textos()[0],
              QStringLiteral("O XML da nota de chave [") + chave +
                  QStringLiteral("] foi baixado, mas foi recusado: a chave de acesso [") + chave +
                  QStringLiteral("] traz o número [000000998], e a nota [000000997]."));
    EXPECT_TRUE(p.roteiro.textos()[1].startsWith(QStringLiteral("Não foi possível baixar o XML!")));
    EXPECT_TRUE(j->EdNomeXml->text().isEmpty());
    teclaEm(j->CbEmpresa, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  nfeentrada::AbreEntradaXml({});
  EXPECT_FALSE(QFile::exists(nfeentrada::PastaXmlCompra() + QStringLiteral("/NFe") + chave + QStringLiteral(".xml")));
}

TEST_F(TelaEntradaXml, ManifestoEntregaANotaQueAAssociacaoCompletaEAEntradaLanca) {
  p.executa("delete from danfemanifesto");
  p.executa("delete from codorigfornec");
  NotaXml n;
  n.nNF = 501;
  ASSERT_FALSE(aut->registraNota(nfeAssinada(n)).isEmpty());
  p.roteiro.janela(comoJanela<TNotaEntradaXml>([&](TNotaEntradaXml* j) {
    ativaEntrada(j);
    clica(j->btManifesto);
    // Back from the manifest and the association, the purchase was posted.
    EXPECT_FALSE(j->isMinimized());
    EXPECT_TRUE(j->CkRelaciona->isChecked());
    EXPECT_TRUE(j->EdNomeXml->text().endsWith(chaveXml(n) + QStringLiteral(".xml")));
    EXPECT_EQ(p.roteiro.ultima().titulo, QStringLiteral("Sucesso")) << p.roteiro.textos().join(u'\n').toStdString();
  }));
  p.roteiro.janela(comoJanela<TFormNfe_DownXmlManifestada>([&](TFormNfe_DownXmlManifestada* j) {
    ativaEntrada(j);
    EXPECT_EQ(j->DbGridXmlManif->rowCount(), 0);
    clica(j->BtnRefreshListaManifesto);
    ASSERT_EQ(j->DbGridXmlManif->rowCount(), 1);
    EXPECT_EQ(j->DbGridXmlManif->item(0, 5)->text(), QStringLiteral("501"));
    EXPECT_EQ(j->DbGridXmlManif->item(0, 8)->text(), QStringLiteral("C"));
    EXPECT_TRUE(j->windowTitle().endsWith(QStringLiteral("total de registros 1")));
    clica(j->btManifesto);
    EXPECT_TRUE(j->pnManifestoNota->isVisible());
    teclaEm(j->RbManifDestCiencia, Qt::Key_Space, QStringLiteral(" "));
    capturaEntrada(j, QStringLiteral("manifesto_eventos"));
    clica(j->BtSigaManifestar);
    EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("Evento: 210210")))
        << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_FALSE(j->pnManifestoNota->isVisible());
    capturaEntrada(j, QStringLiteral("manifesto"));
    clica(j->BtSigaCapturaEntrada);
  }));
  p.roteiro.janela(comoJanela<TFormAssociaCod>([&](TFormAssociaCod* j) {
    ativaEntrada(j);
    // The entry window is out of the way while the items are associated.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* e = qobject_cast<TNotaEntradaXml*>(w)) EXPECT_TRUE(e->isMinimized());
    ASSERT_EQ(j->DbGridProdutos->rowCount(), 1);
    // No related units in this shop: no related quantity to type.
    EXPECT_TRUE(j->DbGridProdutos->isColumnHidden(11));
    // "Visualizar" shows the DANFE of the note being associated.
    QStringList vistas;
    DefineVisualizacaoRelatorio([&](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas> P) {
      vistas << P->Listagem();
    });
    ASSERT_TRUE(j->btnVisualizarNfe->isEnabled());
    clica(j->btnVisualizarNfe);
    DefineVisualizacaoRelatorio({});
    ASSERT_EQ(vistas.size(), 1) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_TRUE(vistas[0].contains(QStringLiteral("DANFE")));
    // The whole relation table opens with this window minimised; back, the
    // window is up again with the rows as the table left them.
    p.roteiro.janela({comoJanela<TTabelasAdmin>([&](TTabelasAdmin*) {
                        EXPECT_TRUE(j->isMinimized());
                        p.executa("update codorigfornec set descricaofornec='Refrigerante de cola 2L'");
                      }),
                      resultado(mrCancel)});
    clica(j->BtEditar);
    EXPECT_FALSE(j->isMinimized());
    EXPECT_TRUE(j->isMaximized());
    EXPECT_EQ(j->DbGridProdutos->item(0, 3)->text(), QStringLiteral("Refrigerante de cola 2L"));
    // No product yet: the supplier's columns red.
    EXPECT_EQ(j->DbGridProdutos->item(0, 1)->background().color(), QColor(0xDF, 0x20, 0x20));
    capturaEntrada(j, QStringLiteral("associacao"));
    // "Efetivar importação" first asks to register the missing item: not now.
    p.roteiro.responde(QStringLiteral("NAO"));
    clica(j->BtConcluir);
    EXPECT_TRUE(j->isVisible());
    // The stock code typed in its cell brings the product's unit and price.
    j->DbGridProdutos->setCurrentCell(0, 8);
    j->DbGridProdutos->editItem(j->DbGridProdutos->item(0, 8));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, j->DbGridProdutos);
    for (QChar c : QStringLiteral("0001")) teclaEm(editor, 0, QString(c));
    teclaEm(editor, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(j->DbGridProdutos->item(0, 9)->text(), QStringLiteral("UN"));
    EXPECT_EQ(j->DbGridProdutos->item(0, 14)->text(), QStringLiteral("5,00"));
    EXPECT_EQ(j->DbGridProdutos->item(0, 3)->background().color(), QColor(0x95, 0xFF, 0x95));
    clica(j->BtConcluir);
  }));
  nfeentrada::AbreEntradaXml({});
  EXPECT_EQ(p.valor("select count(*) from venda where danfe='" + chaveXml(n) + "'"), QStringLiteral("1"));
  EXPECT_EQ(p.valor("select codigo from codorigfornec"), QStringLiteral("0001"));
}

// "Visualizar" shows the DANFE of a chosen XML in the report preview, in the
// purchase entry and, for a stored row, in the recipient manifest (a row without
// its XML is told); the manifest opens on the company the chooser confirms.
TEST_F(TelaEntradaXml, DanfeNaPreviaDaEntradaEDoManifesto) {
  p.executa("delete from danfemanifesto");
  NotaXml n;
  n.nNF = 777;
  const QByteArray xml = nfeProc(nfeAssinada(n), chaveXml(n));
  const QString arquivo = p.amb.pasta() + QStringLiteral("/previa.xml");
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
  }
  p.executa(QStringLiteral("insert into danfemanifesto (empresa,fornec_cnpj,chavedfe,situacao,nf,xml,"
                           "manifdestconfirmacao) values ('LOJA','11222333000181','%1','Autorizada','777','%2','C'),"
                           "('LOJA','11222333000181','%3','Autorizada','778','','N')")
                .arg(chaveXml(n), QString::fromUtf8(xml).replace(u'\'', QStringLiteral("''")),
                     QString(44, u'9')));
  QStringList vistas;
  DefineVisualizacaoRelatorio([&](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas> P) {
    vistas << P->Listagem();
  });
  QStringList escolhas;
  DefineEscolheEmpresa([&](const QString&, const QString& Sugerida, const QString&, const QString&, const QString&,
                           QString& Escolhida) {
    escolhas << Sugerida;
    Escolhida = Sugerida;
  });
  struct Volta {
    ~Volta() {
      DefineVisualizacaoRelatorio({});
      DefineEscolheEmpresa({});
    }
  } volta;
  p.roteiro.janela(comoJanela<TNotaEntradaXml>([&](TNotaEntradaXml* j) {
    ativaEntrada(j);
    ASSERT_TRUE(j->btnVisualizarNfe->isEnabled());
    p.roteiro.respondeDialogo(arquivo);
    clica(j->btnVisualizarNfe);
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas[0].contains(QStringLiteral("DANFE"))) << vistas[0].left(300).toStdString();
    EXPECT_TRUE(j->EdNomeXml->text().isEmpty());
    clica(j->btManifesto);
    teclaEm(j->CbEmpresa, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  p.roteiro.janela(comoJanela<TFormNfe_DownXmlManifestada>([&](TFormNfe_DownXmlManifestada* j) {
    ativaEntrada(j);
    ASSERT_EQ(j->DbGridXmlManif->rowCount(), 2);
    ASSERT_TRUE(j->btnVisualizarNfe->isEnabled());
    for (int r = 0; r < 2; ++r) {
      j->DbGridXmlManif->setCurrentCell(r, 0);
      clica(j->btnVisualizarNfe);
    }
    teclaEm(j->DbGridXmlManif, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  nfeentrada::AbreEntradaXml({});
  EXPECT_EQ(escolhas, QStringList{QStringLiteral("LOJA")});
  ASSERT_EQ(vistas.size(), 2);
  EXPECT_TRUE(vistas[1].contains(QStringLiteral("777")));
  EXPECT_TRUE(p.roteiro.textos().contains(
      QStringLiteral("Este registro não tem o XML presente, verifique se precisa informar a ciência / manifestar a "
                     "nota!")))
      << p.roteiro.textos().join(u'\n').toStdString();
}

// The DANFE previewed in the purchase entry prints quantity and unit value with
// the decimal places the chosen company's settings give; without a company, with
// four of each.
TEST_F(TelaEntradaXml, PreviaDoDanfeComAsCasasDaEmpresa) {
  NotaXml n;
  n.nNF = 778;
  n.itens[0].qCom = 1.2346;
  const QString arquivo = p.amb.pasta() + QStringLiteral("/casas.xml");
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(nfeProc(nfeAssinada(n), chaveXml(n)));
  }
  TKvIniMemoria ini;
  ini.LeArquivo(nfetela::ArquivoIniNFe());
  ini.WriteString(QStringLiteral("LOJA"), QStringLiteral("casasqtde"), QStringLiteral("3"));
  ini.WriteString(QStringLiteral("LOJA"), QStringLiteral("casasvenda"), QStringLiteral("3"));
  ASSERT_TRUE(ini.GravaArquivo(nfetela::ArquivoIniNFe()));
  QStringList vistas;
  DefineVisualizacaoRelatorio([&](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas> P) {
    vistas << P->Listagem();
  });
  struct Volta {
    ~Volta() {
      DefineVisualizacaoRelatorio({});
      QFile::remove(nfetela::ArquivoIniNFe());
    }
  } volta;
  p.roteiro.janela(comoJanela<TNotaEntradaXml>([&](TNotaEntradaXml* j) {
    ativaEntrada(j);
    ASSERT_EQ(j->CbEmpresa->currentText(), QStringLiteral("LOJA"));
    p.roteiro.respondeDialogo(arquivo);
    clica(j->btnVisualizarNfe);
    j->CbEmpresa->setCurrentIndex(-1);
    j->CbEmpresa->setEditText(QString());
    p.roteiro.respondeDialogo(arquivo);
    clica(j->btnVisualizarNfe);
    teclaEm(j->CbEmpresa, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  nfeentrada::AbreEntradaXml({});
  ASSERT_EQ(vistas.size(), 2) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(vistas[0].contains(QStringLiteral("\"1,235\"")));
  EXPECT_TRUE(vistas[0].contains(QStringLiteral("\"10,000\"")));
  EXPECT_TRUE(vistas[1].contains(QStringLiteral("\"1,2346\"")));
  EXPECT_TRUE(vistas[1].contains(QStringLiteral("\"10,0000\"")));
}

// A file chosen for the preview larger than any note is refused naming its
// size before it is read, and nothing is previewed.
TEST_F(TelaEntradaXml, PreviaDeArquivoMaiorQueUmaNotaRecusadaSemLer) {
  const QString arquivo = p.amb.pasta() + QStringLiteral("/grande.xml");
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(nfeentrada::TamanhoMaximoXmlCompra + 1, 'x'));
  }
  int vistas = 0;
  DefineVisualizacaoRelatorio([&](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas>) { ++vistas; });
  struct Volta {
    QString arquivo;
    ~Volta() {
      DefineVisualizacaoRelatorio({});
      QFile::remove(arquivo);
    }
  } volta{arquivo};
  p.roteiro.janela(comoJanela<TNotaEntradaXml>([&](TNotaEntradaXml* j) {
    ativaEntrada(j);
    p.roteiro.respondeDialogo(arquivo);
    clica(j->btnVisualizarNfe);
    teclaEm(j->CbEmpresa, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  nfeentrada::AbreEntradaXml({});
  EXPECT_EQ(vistas, 0);
  EXPECT_TRUE(p.roteiro.textos().contains(
      QStringLiteral("ana, o DANFE não pode ser visualizado: o arquivo tem %1 bytes, mais do que uma NF-e traz (até 10 "
                     "MB): ele foi recusado sem ser lido.")
          .arg(nfeentrada::TamanhoMaximoXmlCompra + 1)))
      << p.roteiro.textos().join(u'\n').toStdString();
}

// The manifest opened from the entry steps the entry aside, floats its panels
// over the list, walks the columns by Enter, and the note it hands back is
// entered for the company the chooser confirmed there, not the one the entry had.
TEST_F(TelaEntradaXml, ManifestoDeOutraEmpresaEntraPorEla) {
  p.executa("delete from danfemanifesto");
  p.executa("delete from codorigfornec");
  p.executa("insert into empresa (descricao,cnpj,RazaoSocial,siglaestado) values "
            "('FILIAL','11.222.333/0002-62','Mercearia Boa Vista Filial','SP')");
  NotaXml n;
  n.nNF = 610;
  n.destCnpj = QStringLiteral("11222333000262");
  const QByteArray xml = nfeProc(nfeAssinada(n), chaveXml(n));
  p.executa(QStringLiteral("insert into danfemanifesto (empresa,fornec_cnpj,chavedfe,situacao,nf,xml,"
                           "manifdestconfirmacao) values ('FILIAL','11444777000161','%1','Autorizada','610','%2','C')")
                .arg(chaveXml(n), QString::fromUtf8(xml).replace(u'\'', QStringLiteral("''"))));
  DefineEscolheEmpresa([](const QString&, const QString&, const QString&, const QString&, const QString&,
                          QString& Escolhida) { Escolhida = QStringLiteral("FILIAL"); });
  struct Volta {
    ~Volta() { DefineEscolheEmpresa({}); }
  } volta;
  QPointer<TNotaEntradaXml> entrada;
  p.roteiro.janela(comoJanela<TNotaEntradaXml>([&](TNotaEntradaXml* j) {
    ativaEntrada(j);
    entrada = j;
    ASSERT_EQ(j->CbEmpresa->currentText(), QStringLiteral("LOJA"));
    clica(j->btManifesto);
    EXPECT_FALSE(j->isMinimized());
    EXPECT_EQ(j->CbEmpresa->currentText(), QStringLiteral("FILIAL"));
    EXPECT_FALSE(p.roteiro.textos().join(u'\n').contains(QStringLiteral("não pertence a empresa selecionada")))
        << p.roteiro.textos().join(u'\n').toStdString();
    clica(j->BtSaida);
  }));
  p.roteiro.janela(comoJanela<TFormNfe_DownXmlManifestada>([&](TFormNfe_DownXmlManifestada* j) {
    ativaEntrada(j);
    ASSERT_TRUE(entrada);
    EXPECT_TRUE(entrada->isMinimized());
    ASSERT_EQ(j->DbGridXmlManif->rowCount(), 1);
    // Enter walks the columns and comes back to the first.
    j->DbGridXmlManif->setCurrentCell(0, 7);
    teclaEm(j->DbGridXmlManif, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(j->DbGridXmlManif->currentColumn(), 8);
    teclaEm(j->DbGridXmlManif, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(j->DbGridXmlManif->currentColumn(), 0);
    EXPECT_TRUE(j->isVisible());
    // The panels float centred over the list, which keeps its place.
    const QRect grade = j->DbGridXmlManif->geometry();
    for (auto [botao, painel] : {std::pair<QWidget*, QWidget*>{j->btManifesto, j->pnManifestoNota},
                                 std::pair<QWidget*, QWidget*>{j->BtnFiltro, j->PnFiltro}}) {
      clica(botao);
      ASSERT_TRUE(painel->isVisible());
      EXPECT_EQ(j->layout()->indexOf(painel), -1);
      EXPECT_LE((painel->geometry().center() - j->rect().center()).manhattanLength(), 2);
      EXPECT_EQ(j->DbGridXmlManif->geometry(), grade);
      teclaEm(QApplication::focusWidget(), Qt::Key_Escape, QStringLiteral("\x1b"));
      EXPECT_FALSE(painel->isVisible());
    }
    // The filter's dates as typed: the day's second place left blank ("1 /03/2026")
    // is refused naming the field; both left wholly empty ask nothing (they were
    // refused as no date).
    clica(j->BtnFiltro);
    for (QLineEdit* e : {j->EdtEmissaoInicio, j->EdtEmissaoFim}) e->clear();
    j->EdtEmissaoInicio->setFocus();
    j->EdtEmissaoInicio->setCursorPosition(0);
    teclaEm(j->EdtEmissaoInicio, 0, QStringLiteral("1"));
    j->EdtEmissaoInicio->setCursorPosition(3);
    for (QChar c : QStringLiteral("032026")) teclaEm(j->EdtEmissaoInicio, 0, QString(c));
    ASSERT_EQ(j->EdtEmissaoInicio->displayText(), QStringLiteral("1 /03/2026"));
    p.roteiro.limpa();
    clica(j->BtnSigaFiltro);
    EXPECT_EQ(p.roteiro.textos().size(), 1);
    EXPECT_TRUE(p.roteiro.ultima().texto.endsWith(
        QStringLiteral(" a data de emissão início  está Incorreta, por favor Verifique.")))
        << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), j->EdtEmissaoInicio);
    j->EdtEmissaoInicio->clear();
    p.roteiro.limpa();
    clica(j->BtnSigaFiltro);
    EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_FALSE(j->PnFiltro->isVisible());
    ASSERT_EQ(j->DbGridXmlManif->rowCount(), 1);
    j->DbGridXmlManif->setCurrentCell(0, 0);
    clica(j->BtSigaCapturaEntrada);
  }));
  p.roteiro.janela(comoJanela<TFormAssociaCod>([&](TFormAssociaCod* j) {
    ativaEntrada(j);
    ASSERT_EQ(j->DbGridProdutos->rowCount(), 1);
    teclaEm(j, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  nfeentrada::AbreEntradaXml({});
}

}  // namespace
