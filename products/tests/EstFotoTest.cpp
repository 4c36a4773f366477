// The product register's pictures and online-store fields, driven through the
// screen against the test server.
#include <QClipboard>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest/QTest>

#include "common/gui/KvViewIm.h"
#include "common/gui/KvVisualizador.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvImagemArquivo.h"
#include "platform/gui/KvDialogoGui.h"
#include "products/EstFotoRegras.h"
#include "products/tests/EstCadTelaTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

TEST(EstFotoRegras, CamposDaLojaECaminhoDaFoto) {
  using C = CamposLoja;
  EXPECT_EQ(MudancaAtivoLoja(true, 0),
            C({{"ativo_lojakelvor", "1"}, {"atualizado_lojakelvor", "0"}, {"novo_lojakelvor", "1"}}));
  EXPECT_EQ(MudancaAtivoLoja(true, 5), C({{"ativo_lojakelvor", "1"}, {"atualizado_lojakelvor", "0"}}));
  // Switching to "Não" leaves "novo" as it was; the featured flag sets it without a store id.
  EXPECT_EQ(MudancaAtivoLoja(false, 0), C({{"ativo_lojakelvor", "0"}, {"atualizado_lojakelvor", "0"}}));
  EXPECT_EQ(MudancaDestaqueLoja(false, 0),
            C({{"destaque_lojakelvor", "0"}, {"atualizado_lojakelvor", "0"}, {"novo_lojakelvor", "1"}}));
  EXPECT_EQ(CaminhoFotoCapturada("", "C:\\kelvor", "LOJA", "001"), "C:\\kelvor\\foto\\LOJA001.jpg");
  EXPECT_EQ(CaminhoFotoCapturada("F:\\fotos\\", "C:\\kelvor", "LOJA", "001"), "F:\\fotos\\LOJA001.jpg");
  EXPECT_EQ(CaminhoFotoCapturada("", "C:\\kelvor", "LOJA", "..\\A/B:1"), "C:\\kelvor\\foto\\LOJA___A_B_1.jpg");
  EXPECT_EQ(SimNaoLoja("0", "0"), "Sim");
}

class EstFotoTela : public EstCadTela {
protected:
  // The fast-food picture table holds pictures 0, 1 and 2.
  void tresFigurasDeFastFood() {
    p.executa("delete from imgfastfood");
    for (int i = 0; i < 3; ++i) {
      TZQuery q(p.rede());
      q.SQL.SetText("insert into imgfastfood (imfast,imreal) values (:n,:f)");
      q.ParamByName("n")->SetAsInteger(i);
      QImage img(50, 50, QImage::Format_RGB32);
      img.fill(Qt::yellow);
      q.ParamByName("f")->SetAsBytes(kv::imagem::ImagemBmp(img));
      q.ExecSQL();
    }
  }
  // A product with picture 0 of three, its register open on the fast-food page.
  TEstoqueCadastro* abreNaFiguraDoFastFood() {
    opcao("estoqueababrisvelver", true);
    produtos({"LOJA:001|imfast=0"});
    tresFigurasDeFastFood();
    TEstoqueCadastro* t = abreTela();
    mostra(t, t->PgBrisvel);
    return t;
  }
};

TEST_F(EstFotoTela, AbasDeFotoSoComProdutoGravado) {
  opcao("estoqueabatabletver", true);
  produtos({"LOJA:001"});
  TEstoqueCadastro* t = abreTela();
  t->BtIncluirClick(t);
  ASSERT_EQ(t->Arquivos->Estoque.State(), dsInsert);
  mostra(t, t->PgTablet);
  EXPECT_EQ(t->Pagina->currentIndex(), 0);
  EXPECT_EQ(textos().last(), "Ana, Necessário Incluir ou Gravar o registro antes acessar essa aba !!!");
  t->Arquivos->Estoque.Cancel();
}

TEST_F(EstFotoTela, FotoDaAreaDeTransferenciaGravadaComOProduto) {
  produtos({"LOJA:001"});
  TEstoqueCadastro* t = abreTela();
  mostra(t, t->PgFoto);
  ASSERT_TRUE(t->Arquivos->EstoqueImagem.Active());
  QImage figura(30, 20, QImage::Format_RGB32);
  figura.fill(Qt::green);
  QApplication::clipboard()->setImage(figura);
  if (QApplication::clipboard()->image().isNull()) GTEST_SKIP() << "sem área de transferência";
  t->AdicionarImagem->click();
  EXPECT_EQ(valor("select fotoproduto is null from estoque where codigo='001'"), "1");
  t->BtGravarClick(t);
  EXPECT_EQ(valor("select fotoproduto is null from estoque where codigo='001'"), "0");
  t->LimparImagem->click();
  EXPECT_EQ(valor("select fotoproduto is null from estoque where codigo='001'"), "1");
}

TEST_F(EstFotoTela, FotoAmpliadaEEnderecoDaLojaExpandido) {
  QTemporaryDir dir;
  QImage figura(640, 480, QImage::Format_RGB32);
  figura.fill(Qt::blue);
  ASSERT_TRUE(figura.save(dir.filePath("001.jpg")));
  QFile pagina(dir.filePath("produto.html"));
  ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
  pagina.write("<html><body>Foto do produto</body></html>");
  pagina.close();
  produtos({"LOJA:001"});
  p.executa("update estoque set localfotoproduto='" + dir.filePath("001.jpg") + "',Foto_lojakelvor='" +
            dir.filePath("produto.html") + "'");
  QImage vista;
  QString titulo;
  DefineVisualizadorFotoProduto([&](const QImage& f, const QString& t) {
    vista = f;
    titulo = t;
  });
  TEstoqueCadastro* t = abreTela();
  mostra(t, t->PgFoto);
  t->ImFotoProduto->setVisible(true);
  QTest::mouseClick(t->ImFotoProduto, Qt::LeftButton);
  EXPECT_EQ(vista.size(), QSize(640, 480));
  EXPECT_EQ(titulo, "PRODUTO 001");
  DefineVisualizadorFotoProduto({});
  // The store's address, in the picture and web page viewer.
  mostra(t, t->PgFotoGoogle);
  ASSERT_TRUE(t->PnWeb0->isVisibleTo(t));
  QString texto;
  p.roteiro.janela(comoJanela<TKvView>([&](TKvView* v) {
    texto = v->Web1->toPlainText();
    v->BtSaida->click();
  }));
  t->NewExpandir->click();
  EXPECT_EQ(texto, "Foto do produto");
  // A picture's address shows the picture itself.
  p.executa("update estoque set Foto_lojakelvor='" + dir.filePath("001.jpg") + "'");
  mostra(t, t->PgFoto);
  mostra(t, t->PgFotoGoogle);
  EXPECT_TRUE(t->Web0->text().isEmpty());
  EXPECT_EQ(t->Web0->pixmap().size(), QSize(533, 400));
}

TEST_F(EstFotoTela, CapturaParaArquivoNaPastaDaConfiguracao) {
  QTemporaryDir pasta;
  const QString fotos = pasta.path() + u"/fotos/";
  p.executa("update configgeral set CaminhoFotoEstoque='" + fotos + "'");
  produtos({"LOJA:001"});
  TEstoqueCadastro* t = abreTela();
  EXPECT_EQ(t->CaminhoFoto, fotos);
  mostra(t, t->PgFoto);
  QImage figura(30, 20, QImage::Format_RGB32);
  figura.fill(Qt::red);
  QApplication::clipboard()->setImage(figura);
  if (QApplication::clipboard()->image().isNull()) GTEST_SKIP() << "sem área de transferência";
  t->ImLocArq->click();
  // Named by company and code under the setting, and the file is there, where
  // every workstation reads it: the tab shows it.
  EXPECT_EQ(valor("select localfotoproduto from estoque where codigo='001'"), fotos + "LOJA001.jpg");
  EXPECT_TRUE(QFileInfo::exists(fotos + "LOJA001.jpg"));
  EXPECT_EQ(t->ImFotoProduto->pixmap().size(), QSize(30, 20));
  EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
}

// "Localizar imagem" of the store's picture: the picture program is the program
// folder's "imagemestoque.exe"; a missing one is fetched from the update server,
// and with none set nothing is fetched and the download's message is shown; a
// present one starts with the company's and the product's numbers, the picture
// and the store's image server.
TEST_F(EstFotoTela, ProgramaDeImagensDaLojaBaixadoOuIniciado) {
  QTemporaryDir dir;
  QImage figura(30, 20, QImage::Format_RGB32);
  figura.fill(Qt::blue);
  ASSERT_TRUE(figura.save(dir.filePath("escolhida.jpg")));
  produtos({"LOJA:001"});
  const QString empresa = valor("select recno from empresa where descricao='LOJA'");
  const QString recno = valor("select recno from estoque where codigo='001'");
  {
    QFile ini(CaminhoPrograma(QStringLiteral("\\kelvor.ini")));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("\nIMAGEMESTOQUESERVIDOR=https://imagens.exemplo\n");
  }
  TEstoqueCadastro* t = abreTela();
  mostra(t, t->PgFotoGoogle);
  p.roteiro.respondeDialogo(dir.filePath("escolhida.jpg"));
  t->ImCapturarGoogle->click();
  EXPECT_EQ(textos(), QStringList{"Ana, não foi possível fazer download do software (imagemestoque.exe) entre em "
                                  "contato com a Kelvor ou tente mais tarde !!!"});
  // The program in the program folder (a stand-in that writes its arguments).
  const QString saida = dir.filePath("argumentos.txt");
  QFile programa(CaminhoPrograma(QStringLiteral("\\imagemestoque.exe")));
  ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
  programa.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + saida.toUtf8() + ".tmp'\nmv '" + saida.toUtf8() + ".tmp' '" +
                 saida.toUtf8() + "'\n");
  programa.close();
  programa.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  p.roteiro.respondeDialogo(dir.filePath("escolhida.jpg"));
  t->ImCapturarGoogle->click();
  QElapsedTimer limite;
  limite.start();
  while (!QFileInfo::exists(saida) && limite.elapsed() < 20000) QThread::msleep(20);
  QFile args(saida);
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(args.readAll()).split(u'\n'),
            QStringList({"", "", "", empresa, recno, CaminhoPrograma(QStringLiteral("\\foto\\") + recno + QStringLiteral(".jpg")),
                         "https://imagens.exemplo", ""}));
  EXPECT_EQ(textos().size(), 1) << textos().join(u'|').toStdString();
}

TEST_F(EstFotoTela, DeleteNoArquivoDaFotoTiraAFotoDoProduto) {
  QTemporaryDir pasta;
  QImage figura(30, 20, QImage::Format_RGB32);
  figura.fill(Qt::blue);
  const QString arquivo = pasta.filePath("cafe.png");
  ASSERT_TRUE(figura.save(arquivo));
  produtos({"LOJA:001"});
  p.executa("update estoque set localfotoproduto='" + arquivo + "'");
  TEstoqueCadastro* t = abreTela();
  telaCheia(t);
  QApplication::setActiveWindow(t);
  mostra(t, t->PgFoto);
  ASSERT_FALSE(t->ImFotoProduto->pixmap().isNull());
  t->DbLocalFoto->setFocus();
  QTest::keyClick(t->DbLocalFoto, Qt::Key_Delete);
  EXPECT_EQ(valor("select coalesce(localfotoproduto,'') from estoque where codigo='001'"), "");
  EXPECT_TRUE(t->ImFotoProduto->pixmap().isNull());
  EXPECT_TRUE(t->isActiveWindow());
}

TEST_F(EstFotoTela, ApagarFotoDoArquivoPerguntaESoComDireito) {
  QTemporaryDir pasta;
  QImage figura(30, 20, QImage::Format_RGB32);
  figura.fill(Qt::blue);
  const QString arquivo = pasta.filePath("cafe.png");
  ASSERT_TRUE(figura.save(arquivo));
  produtos({"LOJA:001", "FILIAL:001"});
  p.executa("update estoque set localfotoproduto='" + arquivo + "'");
  TEstoqueCadastro* t = abreTela();
  ASSERT_TRUE(t->Arquivos->Estoque.Locate("empresa", "LOJA"));
  mostra(t, t->PgFoto);
  ASSERT_FALSE(t->ImFotoProduto->pixmap().isNull());
  const auto foto = [this](const char* empresa) {
    return valor(QString("select coalesce(localfotoproduto,'') from estoque where empresa='%1'").arg(empresa));
  };
  p.roteiro.responde("NAO");
  t->ImLocLimpar->click();
  EXPECT_EQ(foto("LOJA"), arquivo);
  p.roteiro.responde("SIM");
  t->ImLocLimpar->click();
  EXPECT_EQ(foto("LOJA"), "");
  EXPECT_EQ(foto("FILIAL"), arquivo);
  EXPECT_TRUE(t->ImFotoProduto->pixmap().isNull());
  EXPECT_EQ(textos(), (QStringList{"Ana, deseja realmente apaga a foto desse registro ?",
                                   "Ana, deseja realmente apaga a foto desse registro ?"}));
  // Without the right to alter the product nothing is asked or changed.
  p.roteiro.limpa();
  p.executa("update estoque set localfotoproduto='" + arquivo + "'");
  t->BtAlterar->setEnabled(false);
  t->ImLocLimpar->click();
  EXPECT_EQ(foto("LOJA"), arquivo);
  EXPECT_EQ(textos(), QStringList{"Ana, você não tem direito a apagar essa foto !!!"});
}

// "Apagar Foto" on a product another workstation deleted since the list was
// read changes nothing: the user is told, where the screen went on as if the
// photo were taken off. One whose photo was already taken off there stands.
TEST_F(EstFotoTela, ApagarFotoDeProdutoExcluidoEmOutraEstacaoAvisa) {
  produtos({"LOJA:001", "FILIAL:001"});
  p.executa("update estoque set localfotoproduto='foto.jpg'");
  TEstoqueCadastro* t = abreTela();
  ASSERT_TRUE(t->Arquivos->Estoque.Locate("empresa", "LOJA"));
  p.executa("update estoque set localfotoproduto='' where empresa='FILIAL'");
  ASSERT_TRUE(t->Arquivos->Estoque.Locate("empresa", "FILIAL"));
  p.roteiro.responde("SIM");
  t->ImLocLimpar->click();
  EXPECT_EQ(textos(), QStringList{"Ana, deseja realmente apaga a foto desse registro ?"});
  p.roteiro.limpa();
  ASSERT_TRUE(t->Arquivos->Estoque.Locate("empresa", "LOJA"));
  p.executa("delete from estoque where empresa='LOJA'");
  p.roteiro.responde("SIM");
  t->ImLocLimpar->click();
  EXPECT_EQ(textos(), (QStringList{"Ana, deseja realmente apaga a foto desse registro ?",
                                   "Ana, este produto foi excluído em outra estação: a foto não foi apagada !!!"}));
}

// "Apagar Foto" takes the photo off the product the list shows, by its own
// row: "12" gave it another code since the list was read and gave its old code
// to another product, whose photo stays, where that other product lost its
// photo and the one shown kept it.
TEST_F(EstFotoTela, ApagarFotoDeProdutoDeCodigoTrocadoEmOutraEstacaoApagaADele) {
  produtos({"LOJA:001", "LOJA:002"});
  p.executa("update estoque set localfotoproduto=concat('foto',codigo,'.jpg')");
  TEstoqueCadastro* t = abreTela();
  ASSERT_TRUE(t->Arquivos->Estoque.Locate("codigo", "001"));
  const QString recno = t->Arquivos->Estoque.FieldByName("recno")->AsString();
  DuasEstacoes e(p.amb);
  e.B.executa("update estoque set codigo='009' where codigo='001'");
  e.B.executa("update estoque set codigo='001' where codigo='002'");
  p.roteiro.responde("SIM");
  t->ImLocLimpar->click();
  EXPECT_EQ(valor("select group_concat(codigo,'=',coalesce(localfotoproduto,'') order by codigo) from estoque"),
            "001=foto002.jpg,009=");
  EXPECT_EQ(valor("select codigo from estoque where recno=" + recno), "009");
}

TEST_F(EstFotoTela, FotoDoArquivoSegueOProdutoAoRolarALista) {
  QTemporaryDir pasta;
  const auto salva = [&pasta](const char* nome, Qt::GlobalColor cor) {
    QImage figura(30, 20, QImage::Format_RGB32);
    figura.fill(cor);
    const QString arquivo = pasta.filePath(nome);
    EXPECT_TRUE(figura.save(arquivo));
    return arquivo;
  };
  produtos({"LOJA:001", "LOJA:002", "LOJA:003", "LOJA:004"});
  p.executa("update estoque set localfotoproduto='" + salva("a.png", Qt::red) + "' where codigo='001'");
  p.executa("update estoque set localfotoproduto='" + salva("b.png", Qt::blue) + "' where codigo='002'");
  QFile estragado(pasta.filePath("d.jpg"));
  ASSERT_TRUE(estragado.open(QIODevice::WriteOnly));
  estragado.write("nada de figura");
  estragado.close();
  p.executa("update estoque set localfotoproduto='" + estragado.fileName() + "' where codigo='004'");
  TEstoqueCadastro* t = abreTela();
  ASSERT_TRUE(t->Arquivos->Estoque.Locate("codigo", "001"));
  mostra(t, t->PgFoto);
  const auto cor = [t] { return t->ImFotoProduto->pixmap().toImage().pixelColor(0, 0); };
  EXPECT_EQ(cor(), QColor(Qt::red));
  ASSERT_TRUE(t->Arquivos->Estoque.Locate("codigo", "002"));
  EXPECT_EQ(cor(), QColor(Qt::blue));
  ASSERT_TRUE(t->Arquivos->Estoque.Locate("codigo", "003"));
  EXPECT_TRUE(t->ImFotoProduto->pixmap().isNull());
  EXPECT_TRUE(textos().isEmpty()) << textos().join(" | ").toStdString();
  // A damaged file names the product in a notice that answers by itself after 3 s,
  // so scrolling the list is never held up by it.
  ASSERT_TRUE(t->Arquivos->Estoque.Locate("codigo", "004"));
  ASSERT_EQ(p.roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(p.roteiro.ultima().texto.contains("foto do produto [LOJA 004 ] danificada"))
      << p.roteiro.ultima().texto.toStdString();
  EXPECT_EQ(p.roteiro.ultima().tempo, 3);
}

TEST_F(EstFotoTela, MarcasDaLojaGravadasComOProduto) {
  produtos({"LOJA:001|id_lojakelvor=0,ativo_lojakelvor='0',novo_lojakelvor='0',atualizado_lojakelvor='1'",
            "LOJA:002|destaque_lojakelvor='0'"});
  TEstoqueCadastro* t = abreTela();
  ASSERT_TRUE(t->Arquivos->Estoque.Locate("codigo", "001"));
  mostra(t, t->PgEcommerce);
  EXPECT_EQ(t->CbAtivoEcommerce->currentText(), "Não");
  EXPECT_EQ(t->EdLojaAtualizada->text(), "Não");
  t->CbAtivoEcommerce->setCurrentText("Sim");
  t->BtGravarClick(t);
  EXPECT_EQ(valor("select concat(ativo_lojakelvor,novo_lojakelvor,atualizado_lojakelvor) from estoque where "
                  "codigo='001'"),
            "110");
  // A flag changed and the list moved to another product before saving: the
  // change stays with its product.
  ASSERT_TRUE(t->Arquivos->Estoque.Locate("codigo", "001"));
  t->CbDestaqueEcommerce->setCurrentText("Sim");
  ASSERT_TRUE(t->Arquivos->Estoque.Locate("codigo", "002"));
  EXPECT_EQ(valor("select destaque_lojakelvor from estoque where codigo='001'"), "1");
  EXPECT_EQ(valor("select destaque_lojakelvor from estoque where codigo='002'"), "0");
}

// "Novo no E-commerce" asks the store program to create the product, which
// has no store id when the tab read it: one the store program (another
// workstation) created since, giving it its id, is not asked for again when a
// flag changed on the tab is saved, where it was created twice in the store.
// The flags the user changed are stored either way.
TEST_F(EstFotoTela, ProdutoCriadoNaLojaDepoisDeLidoNaoVoltaASerNovo) {
  DuasEstacoes e(p.amb);
  const struct {
    const char* caso;
    bool criadoNaLoja;  // the store program gives it id 55 after the tab was read
    const char* gravado;  // destaque, novo, atualizado, id
  } casos[] = {
      {"criado na loja depois de lido", true, "1|0|0|55"},
      {"ainda não criado", false, "1|1|0|0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p.executa("delete from estoque");
    produtos({"LOJA:001|id_lojakelvor=0,destaque_lojakelvor='0',novo_lojakelvor='0',atualizado_lojakelvor='1'"});
    TEstoqueCadastro* t = abreTela();
    ASSERT_TRUE(t->Arquivos->Estoque.Locate("codigo", "001"));
    mostra(t, t->PgEcommerce);
    if (c.criadoNaLoja)
      e.B.executa("update estoque set id_lojakelvor=55,novo_lojakelvor='0',atualizado_lojakelvor='1' where "
                  "codigo='001'");
    t->CbDestaqueEcommerce->setCurrentText("Sim");
    t->BtGravarClick(t);
    EXPECT_EQ(valor("select concat_ws('|',destaque_lojakelvor,novo_lojakelvor,atualizado_lojakelvor,id_lojakelvor) "
                    "from estoque where codigo='001'"),
              QLatin1String(c.gravado));
    t->close();
  }
}

TEST_F(EstFotoTela, DescricaoDaLojaEditadaNaLupaEGravada) {
  produtos({"LOJA:001|descricao_lojakelvor='curta'"});
  TEstoqueCadastro* t = abreTela();
  telaCheia(t);
  QApplication::setActiveWindow(t);
  mostra(t, t->PgEcommerce);
  ASSERT_EQ(t->DbDescricaoEcomerce->toPlainText(), "curta");
  QString titulo, inicial;
  p.roteiro.janela({comoJanela<TVisualizar>([&](TVisualizar* v) {
                      titulo = v->Caption();
                      inicial = v->MemoView->toPlainText();
                      v->MemoView->setPlainText("Camiseta de algodão, lavar à mão");
                    }),
                    pressiona("BtSalvar"), tecla(Qt::Key_Escape)});
  t->ImOculosDescricaoEcomerce->click();
  EXPECT_EQ(titulo, "Descrição detalhada do produto para o E-commerce produto (PRODUTO 001)");
  EXPECT_EQ(inicial, "curta");
  EXPECT_EQ(valor("select concat(descricao_lojakelvor,'|',atualizado_lojakelvor) from estoque"),
            "Camiseta de algodão, lavar à mão|0");
  EXPECT_EQ(t->DbDescricaoEcomerce->toPlainText(), "Camiseta de algodão, lavar à mão");
  EXPECT_EQ(t->WindowState(), wsMaximized);
  EXPECT_EQ(QApplication::focusWidget(), t->DbDescricaoEcomerce);
}

TEST_F(EstFotoTela, FiguraDoFastFoodEscolhidaELimpa) {
  TEstoqueCadastro* t = abreNaFiguraDoFastFood();
  ASSERT_EQ(t->ImagemFast->count(), 3);
  EXPECT_EQ(t->ImagemFastAtual->property("figura").toInt(), 0);
  // The picture it has asks nothing.
  t->ImagemFastSelectItem(t->ImagemFast->item(0));
  EXPECT_TRUE(textos().isEmpty());
  p.roteiro.responde("SIM");
  t->ImagemFastSelectItem(t->ImagemFast->item(2));
  EXPECT_EQ(valor("select imfast from estoque"), "2");
  t->BtLimparImagem->click();
  EXPECT_EQ(valor("select imfast from estoque"), "-1") << textos().join(" | ").toStdString();
}

// A fast-food picture chosen for a product another workstation deleted since
// the list was read stores nothing: the user is told and the picture shown
// stays the one the product had, where the chosen one was shown as stored.
TEST_F(EstFotoTela, FiguraDoFastFoodDeProdutoExcluidoEmOutraEstacaoNaoEGravada) {
  TEstoqueCadastro* t = abreNaFiguraDoFastFood();
  ASSERT_EQ(t->ImagemFast->count(), 3);
  p.executa("delete from estoque");
  p.roteiro.responde("SIM");
  t->ImagemFastSelectItem(t->ImagemFast->item(2));
  ASSERT_FALSE(textos().isEmpty());
  EXPECT_EQ(textos().last(),
            "Ana, este produto foi excluído em outra estação: a imagem do fast food não foi gravada !!!");
  EXPECT_EQ(t->ImagemFastAtual->property("figura").toInt(), 0);
}

// Choosing or clearing the fast-food picture stores it past the product's
// before-edit rule: without the right to alter the product both are refused,
// before any question, and the picture the till shows stays.
TEST_F(EstFotoTela, FiguraDoFastFoodSoComODireitoDeAlterar) {
  opcao("estoqueababrisvelver", true);
  DireitosDoLogado().removeAll(QStringLiteral("estalterarestoque"));
  produtos({"LOJA:001|imfast=0"});
  tresFigurasDeFastFood();
  TEstoqueCadastro* t = abreTela();
  ASSERT_FALSE(t->BtAlterar->isEnabled());
  mostra(t, t->PgBrisvel);
  ASSERT_EQ(t->ImagemFast->count(), 3);
  p.roteiro.responde("SIM");
  QListWidgetItem* outra = t->ImagemFast->item(1);
  t->ImagemFast->scrollToItem(outra);
  QTest::mouseClick(t->ImagemFast->viewport(), Qt::LeftButton, {},
                    t->ImagemFast->visualItemRect(outra).center());
  ASSERT_FALSE(textos().isEmpty());
  EXPECT_EQ(textos().last(), "Ana você não tem direito a alterar esse arquivo !!!") << textos().join(" | ").toStdString();
  EXPECT_EQ(valor("select imfast from estoque"), "0");
  EXPECT_EQ(t->Arquivos->Estoque.State(), dsBrowse);
  t->BtLimparImagem->click();
  EXPECT_EQ(textos().last(), "Ana você não tem direito a alterar esse arquivo !!!");
  EXPECT_EQ(valor("select imfast from estoque"), "0");
}

}  // namespace
}  // namespace kvtest
