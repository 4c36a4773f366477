// The pet shop's page "Animal" of the customer register driven as a clerk
// would: a new animal with its defaults saved through the register's buttons,
// the refusals keeping the row, the age of a dead animal, and an animal
// without owner attached from the panel after the question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "customers/gui/CadCliente.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoCampo.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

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
    sistema_ = Variaveis->SistemaAtivo.Text();
    Variaveis->SistemaAtivo = QStringLiteral("Pet");
    Variaveis->ListaDireitos = {"aeiincluircliente", "aeialterarcliente", "cliveroutrovendedor"};
    Variaveis->EmpresaGrupo = {QStringLiteral("LOJA")};
    Variaveis->EmpresaVisivel = Variaveis->EmpresaGrupo;
  }
  void TearDown() override {
    while (TCadastroCliente* c = registroPetAberto()) c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Variaveis->ListaDireitos.clear();
    Variaveis->SistemaAtivo = sistema_;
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
  EXPECT_EQ(c->PetAnimal.FieldByName("habitacao")->AsString(), "CANIL");

  QStringList pedidos;
  bool libera = false;
  DefineLiberacaoSupervisor([&](const QString& t, const QString& d, const QString& m, quint8, int, double,
                                const QString&) {
    pedidos << t + u'|' + d + u'|' + m;
    return libera;
  });
  Variaveis->ListaDireitos << "aeiexcluircliente";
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
  EXPECT_EQ(pedidos[0], "Exclusão de Animal|petanimalexcluir|Animal excluído:REX\ncódigo:7\nchip:\nProprietário: Id [10] "
                        "ANA MARIA\n");
}

// The pictures: a bitmap named ".jpg" loaded as the customer's photo and as
// the animal's is stored as JPEG; the clipboard's picture pasted as the
// signature and kept on the clipboard; the photo erased; no work file left.
TEST_F(CadClientePetTest, FotosDoClienteEDoAnimal) {
  QTemporaryDir dir;
  QImage img(8, 6, QImage::Format_RGB32);
  img.fill(Qt::red);
  const QString bmp = dir.filePath("foto.jpg");
  ASSERT_TRUE(img.save(bmp, "BMP"));
  TCadastroCliente* c = abrePaginaAnimal();
  ASSERT_NE(c, nullptr);
  const auto jpeg = [&](const QString& sql) { return p_.valor("select hex(left(" + sql + ",2))"); };

  p_.roteiro.respondeDialogo(bmp);
  clica(c->CapturarFoto);
  EXPECT_EQ(jpeg("(select foto from cliente where recno=1)"), "FFD8");
  EXPECT_FALSE(c->ImLogo->pixmap().isNull());

  QApplication::clipboard()->setImage(img);
  clica(c->AdicionarAssinatura);
  EXPECT_EQ(jpeg("(select assinatura from cliente where recno=1)"), "FFD8");
  EXPECT_EQ(QApplication::clipboard()->image().size(), img.size());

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

}  // namespace
