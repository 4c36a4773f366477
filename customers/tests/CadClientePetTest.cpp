// The pet shop's page "Animal" of the customer register driven as a clerk
// would: a new animal with its defaults saved through the register's buttons,
// the refusals keeping the row, the age of a dead animal, and an animal
// without owner attached from the panel after the question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "customers/gui/CadCliente.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_Clona.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvArquivos.h"
#include "platform/KvZip.h"
#include "tests/support/KvServidorArquivosTeste.h"
#include "platform/KvBancoCampo.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvDireitosTeste.h"

using kvtest::clica;
using kvtest::teclaEm;
using namespace kv::teste;

namespace {

TCadastroCliente* registroPetAberto() {
  for (TForm* f : Screen->ListaForms())
    if (auto* c = qobject_cast<TCadastroCliente*>(f); c && c->isVisible()) return c;
  return nullptr;
}

class CadClientePetTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"cliente", "petanimal", "petespecie", "dentista", "petconsulta"})
      p_.executa(QString("delete from ") + t);
    p_.executa("insert into cliente (recno,id_cliente,fantasia,nome,empresa,ativo) values "
               "(1,10,'ANA MARIA','ANA MARIA SILVA','LOJA','S')");
    p_.executa("insert into dentista (recno,nome) values (4,'OUTRO'),(9,'PEDRO SOUZA')");
    p_.executa("insert into petanimal (id_animal,id_cliente,nome,codigo,sexo,nascimento,falecimento) values "
               "(3,10,'REX','7','M','2020-01-10','2021-03-20'),(5,NULL,'MIA','12','f',NULL,NULL),"
               "(6,NULL,'TOM','A3','M',NULL,NULL)");
    p_.executa("insert into petconsulta (data,id_animal,id_veterinario,observacao) values ('2024-05-02',5,4,'VACINA')");
    sistema_ = SistemaEmExecucao();
    DefineSistemaEmExecucao(QStringLiteral("Pet"));
    kvtest::DireitosDoLogado() = {"aeiincluircliente", "aeialterarcliente", "cliveroutrovendedor"};
    Variaveis->EmpresaGrupo = {QStringLiteral("LOJA")};
    Variaveis->EmpresaVisivel = Variaveis->EmpresaGrupo;
  }
  void TearDown() override {
    while (TCadastroCliente* c = registroPetAberto()) c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kvtest::DireitosDoLogado().clear();
    DefineSistemaEmExecucao(sistema_);
  }
  TCadastroCliente* abrePaginaAnimal() {
    AbreCadastroCliente();
    TCadastroCliente* c = registroPetAberto();
    if (!c) return nullptr;
    c->Pagina->setCurrentWidget(c->PgAnimal);
    QCoreApplication::processEvents();
    return c;
  }
  QString sistema_;
  // A small red picture, saved as a file to load or put on the clipboard.
  QImage img_ = [] {
    QImage i(8, 6, QImage::Format_RGB32);
    i.fill(Qt::red);
    return i;
  }();
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal nome_{NomeUsuarioLogado, QStringLiteral("PEDRO SOUZA")};
  kvtest::GuardaEmpresa empresa_{QStringLiteral("LOJA")};
};

TEST_F(CadClientePetTest, NovoAnimalComPadroesRecusasEGravado) {
  TCadastroCliente* c = abrePaginaAnimal();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Ativo, &c->PetAnimal);
  ASSERT_EQ(c->PetAnimal.RecordCount(), 1);
  // A dead animal's age runs to its death.
  EXPECT_EQ(c->DbIdade->text().trimmed(), "01a 02m 10d");

  clica(c->BtIncluir);
  ASSERT_EQ(c->PetAnimal.State(), dsInsert);
  EXPECT_EQ(c->Status0->text(), "Inclusão");
  EXPECT_EQ(c->PetAnimal.FieldByName("id_animal")->AsString(), "7");
  EXPECT_EQ(c->PetAnimal.FieldByName("codigo")->AsString(), "13");
  EXPECT_EQ(c->PetAnimal.FieldByName("sexo")->AsString(), "M");
  EXPECT_EQ(c->PetAnimal.FieldByName("id_veterinario")->AsString(), "9");
  EXPECT_EQ(c->PetAnimal.FieldByName("id_cliente")->AsString(), "10");

  // No name: refused, the row kept in insert, the name column focused.
  p_.roteiro.responde("OK");
  clica(c->BtGravar);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, nome do animal não pode ficar em branco !!!");
  EXPECT_EQ(c->PetAnimal.State(), dsInsert);
  EXPECT_EQ(c->focusWidget(), c->DbgPetAnimal);
  // A code another animal holds, typed by the user: refused as an error.
  c->PetAnimal.FieldByName("nome")->SetAsString("BOB");
  c->PetAnimal.FieldByName("sexo")->SetAsString("f");  // castrated female accepted
  c->PetAnimal.FieldByName("codigo")->SetAsString("12");
  p_.roteiro.responde("OK");
  clica(c->BtGravar);
  EXPECT_EQ(p_.roteiro.textos().value(1), "ANA, este código já está relacionado a outro animal !!!");
  EXPECT_EQ(c->PetAnimal.State(), dsInsert);
  c->PetAnimal.FieldByName("codigo")->SetAsString("13");
  clica(c->BtGravar);
  EXPECT_EQ(c->Status0->text(), "Gravado");
  EXPECT_EQ(c->PetAnimal.State(), dsBrowse);
  EXPECT_EQ(p_.valor("select concat(id_animal,'/',codigo,'/',sexo,'/',id_cliente) from petanimal where nome='BOB'"),
            "7/13/f/10");
  EXPECT_EQ(c->PetAnimal.RecordCount(), 2);
  EXPECT_EQ(c->PetAnimal.FieldByName("nome")->AsString(), "BOB");
}

// A new animal typed and not saved when the clerk clicks another page's tab
// (coming back reads the animals again): it is stored first, with its checks,
// where the page change cancelled it and what was typed was lost; refused, the
// message is shown, nothing is stored and the animals' page stays with the row.
TEST_F(CadClientePetTest, AnimalDigitadoAoMudarDePaginaGravadoOuRecusado) {
  for (const auto& [nome, aviso] : {std::pair{"BOB", ""}, std::pair{"", "ANA, nome do animal não pode ficar em branco !!!"}}) {
    SCOPED_TRACE(nome);
    p_.executa("delete from petanimal where nome='BOB'");
    TCadastroCliente* c = abrePaginaAnimal();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Ativo, &c->PetAnimal);
    clica(c->BtIncluir);
    ASSERT_EQ(c->PetAnimal.State(), dsInsert);
    c->PetAnimal.FieldByName("nome")->SetAsString(QString::fromUtf8(nome));
    p_.roteiro.limpa();
    if (*aviso) p_.roteiro.responde("OK");
    QTabBar* abas = c->Pagina->tabBar();
    QTest::mouseClick(abas, Qt::LeftButton, Qt::NoModifier, abas->tabRect(c->Pagina->indexOf(c->Complemento)).center());
    QCoreApplication::processEvents();
    if (!*aviso) {
      EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('/').toStdString();
      EXPECT_EQ(p_.valor("select id_cliente from petanimal where nome='BOB'"), "10");
      EXPECT_EQ(c->Pagina->currentWidget(), c->Complemento);
    } else {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{QString::fromUtf8(aviso)});
      EXPECT_EQ(p_.valor("select count(*) from petanimal where id_cliente=10"), "1");
      EXPECT_EQ(c->Pagina->currentWidget(), c->PgAnimal);
      EXPECT_EQ(c->Ativo, &c->PetAnimal);
      EXPECT_EQ(c->PetAnimal.State(), dsInsert);
    }
    c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A new animal begun by Incluir and left with nothing typed (only the code,
// sex and vet it starts with), when the clerk clicks another page's tab: it is
// dropped and the page changes, where the defaults counted as typed and its
// name's check refused the change.
TEST_F(CadClientePetTest, AnimalNovoIntocadoDescartadoAoMudarDePagina) {
  TCadastroCliente* c = abrePaginaAnimal();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Ativo, &c->PetAnimal);
  clica(c->BtIncluir);
  ASSERT_EQ(c->PetAnimal.State(), dsInsert);
  ASSERT_EQ(c->PetAnimal.FieldByName("codigo")->AsString(), "13");
  p_.roteiro.limpa();
  QTabBar* abas = c->Pagina->tabBar();
  QTest::mouseClick(abas, Qt::LeftButton, Qt::NoModifier, abas->tabRect(c->Pagina->indexOf(c->Complemento)).center());
  QCoreApplication::processEvents();
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('/').toStdString();
  EXPECT_EQ(p_.valor("select count(*) from petanimal where id_cliente=10"), "1");
  EXPECT_EQ(c->Pagina->currentWidget(), c->Complemento);
  EXPECT_EQ(c->PetAnimal.State(), dsBrowse);
}

// One customer opened by name shows its animals at once; refreshing the page
// brings an animal registered meanwhile at another workstation.
TEST_F(CadClientePetTest, UmClienteAbreNosAnimaisEAtualizar) {
  p_.roteiro.janela({comoJanela<TCadastroCliente>([this](TCadastroCliente* c) {
                       EXPECT_EQ(c->Pagina->currentWidget(), c->PgAnimal);
                       EXPECT_EQ(c->Ativo, &c->PetAnimal);
                       EXPECT_EQ(c->PetAnimal.RecordCount(), 1);
                       p_.executa("insert into petanimal (id_animal,id_cliente,nome,codigo,sexo) values "
                                  "(8,10,'BIDU','14','M')");
                       clica(c->BtRefresh);
                       EXPECT_EQ(c->PetAnimal.RecordCount(), 2);
                       // Enter walks the animal's columns; past the last a stored animal
                       // goes back to the first, a new one on to its chip.
                       c->DbgPetAnimal->setFocus();
                       c->DbgPetAnimal->SetSelectedIndex(0);
                       teclaEm(c->DbgPetAnimal, Qt::Key_Return, "\r");
                       EXPECT_EQ(c->DbgPetAnimal->SelectedIndex(), 1);
                       c->DbgPetAnimal->SetSelectedIndex(c->DbgPetAnimal->QuantasColunasVisiveis() - 1);
                       teclaEm(c->DbgPetAnimal, Qt::Key_Return, "\r");
                       EXPECT_EQ(c->DbgPetAnimal->SelectedIndex(), 0);
                       EXPECT_EQ(c->focusWidget(), c->DbgPetAnimal);
                       clica(c->BtIncluir);
                       ASSERT_EQ(c->PetAnimal.State(), dsInsert);
                       c->DbgPetAnimal->SetSelectedIndex(c->DbgPetAnimal->QuantasColunasVisiveis() - 1);
                       teclaEm(c->DbgPetAnimal, Qt::Key_Return, "\r");
                       EXPECT_EQ(c->focusWidget(), c->DbChip);
                       c->PetAnimal.Cancel();
                     }),
                     resultado(2)});
  AbreCadastroCliente("ANA MARIA", "LOJA", "");
}

TEST_F(CadClientePetTest, AnimalSemDonoVinculadoAposPergunta) {
  TCadastroCliente* c = abrePaginaAnimal();
  ASSERT_NE(c, nullptr);
  clica(c->BtVincular);
  ASSERT_TRUE(c->PnVincular->isVisible());
  ASSERT_EQ(c->Animal.RecordCount(), 2);
  ASSERT_EQ(c->Animal.FieldByName("nome")->AsString(), "MIA");
  // The last consultations of the animal under the cursor.
  EXPECT_EQ(c->PetConsulta.RecordCount(), 1);
  EXPECT_EQ(c->DbObservacaoConsulta->toPlainText(), "VACINA");
  // The grid names the veterinarian, not his number.
  ASSERT_GE(c->DbgConsulta->model()->columnCount(), 2);
  EXPECT_EQ(c->DbgConsulta->model()->headerData(1, Qt::Horizontal).toString(), "Veterinário");
  EXPECT_EQ(c->DbgConsulta->model()->index(0, 1).data().toString(), "OUTRO");
  p_.roteiro.responde("NAO");
  clica(c->BtAnimalSiga);
  EXPECT_EQ(p_.roteiro.textos().value(0),
            "ANA, deseja criar vínculo entre o animal [MIA] e o cliente [ANA MARIA] ?");
  EXPECT_EQ(p_.valor("select ifnull(id_cliente,'') from petanimal where nome='MIA'"), "");
  p_.roteiro.responde("SIM");
  clica(c->BtAnimalSiga);
  EXPECT_EQ(p_.valor("select id_cliente from petanimal where nome='MIA'"), "10");
  EXPECT_EQ(c->Animal.RecordCount(), 1);
  EXPECT_EQ(c->PetAnimal.RecordCount(), 2);
  clica(c->BtAnimalSaida);
  EXPECT_FALSE(c->PnVincular->isVisible());
  EXPECT_EQ(c->focusWidget(), c->DbgCliente);
}

// Deleting from the panel an animal listed without owner: one attached to a
// customer at another workstation since the panel was read is refused with the
// message and stays with its owner; one still without owner is deleted.
TEST_F(CadClientePetTest, AnimalSemDonoExcluidoSoSemDono) {
  TCadastroCliente* c = abrePaginaAnimal();
  ASSERT_NE(c, nullptr);
  clica(c->BtVincular);
  ASSERT_EQ(c->Animal.FieldByName("nome")->AsString(), "MIA");
  p_.executa("update petanimal set id_cliente=20 where nome='MIA'");
  p_.roteiro.responde("SIM");
  clica(c->NewExcluir);
  EXPECT_TRUE(p_.roteiro.textos().contains(
      "ANA, o animal [MIA] já foi vinculado a um cliente em outra estação: nada foi gravado !!!"))
      << p_.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p_.valor("select id_cliente from petanimal where nome='MIA'"), "20");
  ASSERT_EQ(c->Animal.RecordCount(), 1);
  ASSERT_EQ(c->Animal.FieldByName("nome")->AsString(), "TOM");
  p_.roteiro.responde("SIM");
  clica(c->NewExcluir);
  EXPECT_EQ(p_.valor("select count(*) from petanimal where nome='TOM'"), "0");
  EXPECT_EQ(c->Animal.RecordCount(), 0);
}

// The veterinarian and the housing shown by name and chosen with F3 (stored
// by number); deleting an animal only after the supervisor's release.
TEST_F(CadClientePetTest, VeterinarioEHabitacaoPorF3EExclusaoComLiberacao) {
  p_.executa("delete from pethabitacao");
  p_.executa("insert into pethabitacao (id_habitacao,descricao) values (2,'CANIL'),(3,'GAIOLA')");
  p_.executa("update petanimal set id_veterinario=4 where nome='REX'");
  TCadastroCliente* c = abrePaginaAnimal();
  ASSERT_NE(c, nullptr);
  TDBGrid* g = c->DbgPetAnimal;
  g->window()->activateWindow();
  QCoreApplication::processEvents();
  EXPECT_EQ(g->Columns()[2]->FieldName(), "veterinario");
  EXPECT_EQ(g->Columns()[5]->FieldName(), "habitacao");
  EXPECT_EQ(c->PetAnimal.FieldByName("veterinario")->AsString(), "OUTRO");
  EXPECT_EQ(c->PetAnimal.FieldByName("habitacao")->AsString(), "");
  g->setFocus();
  QCoreApplication::processEvents();
  g->SetSelectedIndex(5);
  p_.roteiro.janela({comoJanela<QWidget>([](QWidget* j) { EXPECT_EQ(j->windowTitle(), "Tabela de Tipos de habitação"); }),
                     digita(QStringLiteral("CAN")), tecla(Qt::Key_Return)});
  ASSERT_EQ(QApplication::focusWidget(), g);
  teclaEm(g, Qt::Key_F3);
  EXPECT_EQ(p_.roteiro.passosRestantes(), 0);
  EXPECT_EQ(c->PetAnimal.FieldByName("id_habitacao")->AsString(), "2");
  EXPECT_EQ(c->PetAnimal.FieldByName("habitacao")->AsString(), "CANIL");
  g->SetSelectedIndex(2);
  p_.roteiro.janela({digita(QStringLiteral("PED")), tecla(Qt::Key_Return)});
  teclaEm(g, Qt::Key_F3);
  EXPECT_EQ(c->PetAnimal.FieldByName("veterinario")->AsString(), "PEDRO SOUZA");
  clica(c->BtGravar);
  EXPECT_EQ(p_.valor("select concat(id_habitacao,'/',id_veterinario) from petanimal where nome='REX'"), "2/9");
  EXPECT_EQ(p_.valor("select atualizado is not null from petanimal where nome='REX'"), "1");
  EXPECT_FALSE(c->DbAtualizadoAnimal->text().trimmed().isEmpty());
  // The customer's own "Última Atualização" stays on the customer.
  EXPECT_NE(c->DbAtualizado->DataSource(), &c->DsPetAnimal);
  EXPECT_EQ(c->PetAnimal.FieldByName("habitacao")->AsString(), "CANIL");

  QStringList pedidos;
  bool libera = false;
  DefineLiberacaoSupervisor([&](const QString& t, const QString& d, const QString& m, quint8, int, double,
                                const QString& detalhe) {
    pedidos << t + u'|' + d + u'|' + m + u'|' + detalhe;
    return libera;
  });
  kvtest::DireitosDoLogado() << "aeiexcluircliente";
  c->Ativo = &c->PetAnimal;
  c->BtExcluir->setEnabled(true);
  clica(c->BtExcluir);  // refused by the supervisor: kept
  EXPECT_EQ(p_.valor("select count(*) from petanimal where nome='REX'"), "1");
  libera = true;
  clica(c->BtExcluir);
  DefineLiberacaoSupervisor({});
  EXPECT_EQ(p_.valor("select count(*) from petanimal where nome='REX'"), "0");
  EXPECT_EQ(c->PetAnimal.RecordCount(), 0);
  ASSERT_EQ(pedidos.size(), 2);
  // No text preset for the releaser; the animal in the detail the log writes.
  EXPECT_EQ(pedidos[0], "Exclusão de Animal|petanimalexcluir||Animal excluído:REX\ncódigo:7\nchip:\nProprietário: Id "
                        "[10] ANA MARIA\n");
  EXPECT_EQ(pedidos[1], pedidos[0]);
}

// A photo or signature given to a customer another workstation deleted since
// the register showed it: the user is told nothing was stored, the picture is
// not shown as the customer's and the status does not say it was saved.
TEST_F(CadClientePetTest, FotoDeClienteExcluidoEmOutraEstacaoNaoSeDizGravada) {
  QTemporaryDir dir;
  const QString bmp = dir.filePath("foto.jpg");
  ASSERT_TRUE(img_.save(bmp, "BMP"));
  TCadastroCliente* c = abrePaginaAnimal();
  ASSERT_NE(c, nullptr);
  p_.executa("delete from cliente where recno=1");
  p_.roteiro.limpa();
  c->Status0->clear();
  p_.roteiro.respondeDialogo(bmp);
  clica(c->CapturarFoto);
  QApplication::clipboard()->setImage(img_);
  clica(c->AdicionarAssinatura);
  const QString recusa = "ANA, o cliente [ANA MARIA] foi excluído em outra estação: nada foi gravado !!!";
  EXPECT_EQ(p_.roteiro.textos(), (QStringList{recusa, recusa}));
  EXPECT_TRUE(c->ImLogo->pixmap().isNull());
  EXPECT_TRUE(c->ImAssinatura->pixmap().isNull());
  EXPECT_NE(c->Status0->text(), "Gravado");
}

// The pictures: a bitmap named ".jpg" loaded as the customer's photo and as
// the animal's is stored as JPEG; the clipboard's picture pasted as the
// signature and kept on the clipboard; the photo erased; no work file left.
TEST_F(CadClientePetTest, FotosDoClienteEDoAnimal) {
  QTemporaryDir dir;
  const QString bmp = dir.filePath("foto.jpg");
  ASSERT_TRUE(img_.save(bmp, "BMP"));
  TCadastroCliente* c = abrePaginaAnimal();
  ASSERT_NE(c, nullptr);
  const auto jpeg = [&](const QString& sql) { return p_.valor("select hex(left(" + sql + ",2))"); };

  p_.roteiro.respondeDialogo(bmp);
  clica(c->CapturarFoto);
  EXPECT_EQ(jpeg("(select foto from cliente where recno=1)"), "FFD8");
  EXPECT_FALSE(c->ImLogo->pixmap().isNull());

  QApplication::clipboard()->setImage(img_);
  clica(c->AdicionarAssinatura);
  EXPECT_EQ(jpeg("(select assinatura from cliente where recno=1)"), "FFD8");
  EXPECT_EQ(QApplication::clipboard()->image().size(), img_.size());

  clica(c->LimparImagem);
  EXPECT_EQ(p_.valor("select foto is null from cliente where recno=1"), "1");
  EXPECT_TRUE(c->ImLogo->pixmap().isNull());

  p_.roteiro.respondeDialogo(bmp);
  clica(c->CapturarFotoAnimal);
  EXPECT_EQ(jpeg("(select foto from petanimal where nome='REX')"), "FFD8");
  EXPECT_EQ(c->PetAnimal.State(), dsBrowse);
  EXPECT_FALSE(c->ImAnimal->pixmap().isNull());
  clica(c->LimparImagemAnimal);
  EXPECT_EQ(p_.valor("select foto is null from petanimal where nome='REX'"), "1");

  const QDir bmpDir(CaminhoPrograma(QStringLiteral("\\bmp")));
  EXPECT_FALSE(bmpDir.exists("foto.bmp") || bmpDir.exists("foto.jpg"));
  EXPECT_EQ(p_.roteiro.dialogos().size(), 2u);
}

// The clone: a copy of the customer under the placeholder name with a new
// id_cliente and today's date, listed alone; a second one refused while the
// first waits for its name.
TEST_F(CadClientePetTest, CloneUmDeCadaVez) {
  p_.executa("update cliente set clientedesde='2020-01-01',cidade='RECIFE' where recno=1");
  p_.executa("insert into cliente (recno,id_cliente,fantasia,nome,empresa,ativo) values (2,25,'BETO','BETO','LOJA','S')");
  TCadastroCliente* c = abrePaginaAnimal();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->BtClienteClonar->isEnabled());
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "ANA MARIA"));
  p_.roteiro.responde("SIM");
  clica(c->BtClienteClonar);
  const QString nome = QString::fromLatin1(kNomeClienteClonado);
  EXPECT_EQ(p_.valor("select concat(id_cliente,'/',clientedesde=curdate(),'/',cidade,'/',nome) from cliente where "
                     "fantasia='" + nome + "'"),
            "26/1/RECIFE/ANA MARIA SILVA");
  EXPECT_EQ(c->Cliente.RecordCount(), 1);
  EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), nome);
  // Another clone waits: refused, nothing copied.
  clica(c->BtClienteClonar);
  EXPECT_EQ(p_.valor("select count(*) from cliente"), "3");
  const QStringList t = p_.roteiro.textos();
  ASSERT_EQ(t.size(), 3) << t.join('|').toStdString();
  EXPECT_EQ(t[0], "ANA, deseja clonar este Cliente ?");
  EXPECT_EQ(t[1], "ANA, Clone Gerado com Sucesso !!!");
  EXPECT_TRUE(t[2].startsWith("ANA, Existe um Clone gerado pendente de alteração")) << t[2].toStdString();
}

// A new animal typed and not saved when the clerk asks for a clone (only the
// clone is listed then, and the animals read again): it is stored first, with
// its checks, where the clone dropped it; refused, the message is shown,
// nothing is cloned and the animal stays as typed.
TEST_F(CadClientePetTest, AnimalDigitadoAntesDoCloneGravadoOuRecusado) {
  for (const auto& [nome, aviso] : {std::pair{"BOB", ""}, std::pair{"", "ANA, nome do animal não pode ficar em branco !!!"}}) {
    SCOPED_TRACE(nome);
    p_.executa("delete from petanimal where nome='BOB'");
    p_.executa("delete from cliente where recno<>1");
    TCadastroCliente* c = abrePaginaAnimal();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->BtClienteClonar->isEnabled());
    clica(c->BtIncluir);
    ASSERT_EQ(c->PetAnimal.State(), dsInsert);
    c->PetAnimal.FieldByName("nome")->SetAsString(QString::fromUtf8(nome));
    p_.roteiro.limpa();
    p_.roteiro.responde(*aviso ? "OK" : "SIM");
    clica(c->BtClienteClonar);
    QCoreApplication::processEvents();
    if (!*aviso) {
      EXPECT_EQ(p_.valor("select id_cliente from petanimal where nome='BOB'"), "10");
      EXPECT_EQ(p_.valor("select count(*) from cliente"), "2");
      EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, deseja clonar este Cliente ?");
    } else {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{QString::fromUtf8(aviso)});
      EXPECT_EQ(p_.valor("select count(*) from cliente"), "1");
      EXPECT_EQ(c->PetAnimal.State(), dsInsert);
      EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "ANA MARIA");
    }
    c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A clone the server refuses is not reported as made: no row, the list as it
// was, and the failure told.
TEST_F(CadClientePetTest, CloneRecusadoNaoEhSucesso) {
  p_.executa("create trigger clone_recusado before insert on cliente for each row "
             "signal sqlstate '45000' set message_text='clone recusado'");
  TCadastroCliente* c = abrePaginaAnimal();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "ANA MARIA"));
  p_.roteiro.responde("SIM");
  p_.roteiro.responde("OK");
  clica(c->BtClienteClonar);
  EXPECT_EQ(p_.valor("select count(*) from cliente"), "1");
  const QStringList t = p_.roteiro.textos();
  ASSERT_EQ(t.size(), 2) << t.join('|').toStdString();
  EXPECT_TRUE(t[1].startsWith("ANA, não foi possível gerar o clone deste Cliente !!!")) << t[1].toStdString();
  EXPECT_TRUE(t[1].contains("clone recusado")) << t[1].toStdString();
  EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "ANA MARIA");
}

// The cloud file area against a local FTP server: the chosen PDF sent zipped,
// seen from the local copy, fetched again when the local copy is gone; a
// fetched zip holding another file refused; a failed transfer reported.
TEST_F(CadClientePetTest, ArquivoNaNuvem) {
  kvtest::ServidorArquivos ftp;
  ASSERT_TRUE(ftp.ativo());
  ftp.escreve("pdf/leiame.txt", "area");  // the shop's remote folder
  QTemporaryDir programa, fora;
  kvtest::GuardaGlobal pasta(PastaPrograma, programa.path());
  kvtest::GuardaGlobal endereco(FtpEnderecoCliente, ftp.endereco()), pastaFtp(FtpPastaCliente, QStringLiteral("pdf")),
      usuario(FtpUsuarioCliente, ftp.usuario()), senha(FTPSenhaCliente, ftp.senha());
  kvtest::DireitosDoLogado() << "clientenuvemenviar" << "clientenuvemtrazer" << "clientenuvemver";
  QStringList abertos;
  kv::teste::defineAbridorSistema([&abertos](const QUrl& u) {
    abertos << u.toLocalFile();
    return true;
  });
  struct Limpa {
    ~Limpa() { kv::teste::defineAbridorSistema({}); }
  } limpa;
  const QString escolhido = fora.filePath("contrato.pdf");
  {
    QFile f(escolhido);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 ana");
  }
  TCadastroCliente* c = abrePaginaAnimal();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->EdFtpEndereco->text(), ftp.endereco());
  const QString local = CaminhoPrograma(QStringLiteral("\\nuvem\\clipdf\\"));

  p_.roteiro.respondeDialogo(escolhido);
  clica(c->BtNetEnviar);
  EXPECT_TRUE(QFile::exists(local + "arq10.pdf"));
  EXPECT_TRUE(QFile::exists(local + "arq10.zip"));
  EXPECT_TRUE(QFile::exists(ftp.pasta() + "/pdf/arq10.zip"));
  clica(c->BtNetVer);
  ASSERT_EQ(abertos.size(), 1);
  EXPECT_EQ(abertos[0], local + "arq10.pdf");

  // Nothing local: "Ver" fetches it.
  QFile::remove(local + "arq10.pdf");
  QFile::remove(local + "arq10.zip");
  p_.roteiro.responde("SIM");  // the fetched file's question, when asked
  clica(c->BtNetVer);
  ASSERT_EQ(abertos.size(), 2) << p_.roteiro.textos().join('|').toStdString();
  QFile pdf(local + "arq10.pdf");
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_EQ(pdf.readAll(), "%PDF-1.4 ana");
  pdf.close();

  // A zip with another member: refused whole, nothing opened.
  QFile::remove(local + "arq10.pdf");
  QFile::remove(local + "arq10.zip");
  {
    QFile f(fora.filePath("outro.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 outro");
  }
  const QString zip = fora.filePath("arq10.zip");
  kv::AdicionaAoZip(zip, {fora.filePath("outro.pdf")});
  QFile z(zip);
  ASSERT_TRUE(z.open(QIODevice::ReadOnly));
  ftp.escreve("pdf/arq10.zip", z.readAll());
  p_.roteiro.limpa();
  p_.roteiro.responde("SIM");
  clica(c->BtNetTrazer);
  EXPECT_EQ(abertos.size(), 2);
  EXPECT_FALSE(QFile::exists(local + "outro.pdf"));
  EXPECT_TRUE(p_.roteiro.textos().join('|').contains("não contém só [arq10.pdf]")) << p_.roteiro.textos().join('|').toStdString();

  // The server gone: the send is reported as not done.
  kvtest::GuardaGlobal outro(FtpEnderecoCliente, QStringLiteral("ftp://127.0.0.1:1"));
  p_.roteiro.limpa();
  p_.roteiro.respondeDialogo(escolhido);
  clica(c->BtNetEnviar);
  EXPECT_TRUE(p_.roteiro.textos().contains("ANA, transferência não foi efetivada !!!"))
      << p_.roteiro.textos().join('|').toStdString();
}

// The panel's grids paint their even rows light green, the dead animal of the
// customer's grid in red.
TEST_F(CadClientePetTest, CoresDasGrades) {
  TCadastroCliente* c = abrePaginaAnimal();
  ASSERT_NE(c, nullptr);
  clica(c->BtVincular);
  ASSERT_EQ(c->Animal.RecordCount(), 2);
  const auto cor = [](TDBGrid* g, int Linha, int Coluna) {
    QPixmap p(g->viewport()->size());
    g->viewport()->render(&p);
    const QRect r = g->visualRect(g->model()->index(Linha, Coluna));
    return p.toImage().pixelColor(r.right() - 2, r.center().y());
  };
  EXPECT_EQ(cor(c->DbgAnimal, 1, 0), QColor(0xC1, 0xFF, 0xC1));
  clica(c->BtAnimalSaida);
  // REX died: its text is red.
  TDBGrid* g = c->DbgPetAnimal;
  QPixmap p(g->viewport()->size());
  g->viewport()->render(&p);
  const QImage im = p.toImage();
  const QRect r = g->visualRect(g->model()->index(0, 0));
  bool vermelho = false;
  for (int x = r.left(); x < r.right() && !vermelho; ++x)
    for (int y = r.top(); y < r.bottom() && !vermelho; ++y) {
      const QColor k = im.pixelColor(x, y);
      vermelho = k.red() > 180 && k.green() < 80 && k.blue() < 80;
    }
  EXPECT_TRUE(vermelho);
}

}  // namespace
