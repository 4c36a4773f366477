// The register of the companies of the group driven as a supervisor would: a
// rename through the screen, a refused delete and leaving an empty register.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <QTest>
#include <QLineEdit>
#include <QApplication>

#include "app/ConfiguracaoGlobalRegras.h"
#include "app/KvEmpresa.h"
#include "app/TabEmp.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "fiscal/gui/CertificadoDigital.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

using namespace kv::teste;

namespace {

class TabelaEmpresaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
    kvtest::DireitosDoLogado() = {QStringLiteral("empresaalterar"), QStringLiteral("empresaincluir"),
                                QStringLiteral("empresaexcluir")};
    for (const char* t : {"empresa", "caixa", "recpag"}) p_.executa(QStringLiteral("delete from ") + t);
    p_.executa("insert into empresa (descricao,siglaestado,ativo) values ('LOJA','SP','S'),('OUTRA','RJ','S')");
    p_.executa("insert into caixa (empresa) values ('LOJA'),('OUTRA')");
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
  kvtest::GuardaGlobal direitos_{kvtest::DireitosDoLogado()};
};

TEST_F(TabelaEmpresaTest, RenomeiaPelaTelaERecusaExcluirEmUso) {
  const QString logada = EmpresaLogada;
  struct Volta {
    QString e;
    ~Volta() { DefineEmpresaLogada(e); }
  } volta{logada};
  DefineEmpresaLogada(QStringLiteral("LOJA"));
  p_.roteiro.responde(QStringLiteral("SIM"));
  p_.roteiro.janela({comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
                       EXPECT_EQ(f->Caption(), u" Tabela de Empresas do Grupo ( Total = 2 )");
                       EXPECT_EQ(f->Empresa.FieldByName(QStringLiteral("descricao"))->AsString(), u"LOJA");
                     }),
                     pressiona(QStringLiteral("BtEditar")), comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
                       f->Empresa.FieldByName(QStringLiteral("descricao"))->SetAsString(QStringLiteral("LOJA 2"));
                       f->Empresa.FieldByName(QStringLiteral("ativo"))->SetAsString(QStringLiteral("s"));
                       f->DbCidade->setFocus();
                       f->DbCidade->selectAll();
                     }),
                     digita(QStringLiteral("sao paulo")), pressiona(QStringLiteral("BtGravar")),
                     pressiona(QStringLiteral("BtExcluir")),
                     tecla(Qt::Key_Escape)});
  TTabelaEmpresa f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select group_concat(concat(descricao,'/',ativo) order by descricao) from empresa"),
            "LOJA 2/S,OUTRA/S");
  // The city as the register keeps cities, in capitals.
  EXPECT_EQ(p_.valor("select cidade from empresa where descricao='LOJA 2'"), "SAO PAULO");
  EXPECT_EQ(p_.valor("select group_concat(empresa order by recno) from caixa"), "LOJA 2,OUTRA");
  EXPECT_EQ(EmpresaLogada, u"LOJA 2") << "the workstation works on under the new name";
  const QStringList textos = p_.roteiro.textos();
  ASSERT_EQ(textos.size(), 2);
  EXPECT_EQ(textos[0], u"Ana, Deseja Excluir este Registro ?");
  EXPECT_EQ(textos[1], u"Ana, Impossível Excluir, Empresa utilizada no Movimento de Caixa !!!");
}

// "a0" lists OUTRA; "12" renames it "OUTRA 2" (the rename carries the cash rows)
// and opens a till under the new name, or has a till of OUTRA still in its
// posting; "a0" deletes it: the company stays, with the register's refusal.
TEST_F(TabelaEmpresaTest, ExclusaoRecusadaPeloQueOutraEstacaoGravouNela) {
  kvtest::DuasEstacoes e(p_.amb);
  const struct {
    const char* caso;
    std::function<void(TTabelaEmpresa*)> exclui;
  } casos[] = {
      {"renomeada e usada",
       [&](TTabelaEmpresa* f) {
         e.B.executa("update empresa set descricao='OUTRA 2' where descricao='OUTRA'");
         e.B.executa("insert into caixa (empresa) values ('OUTRA 2')");
         kvtest::clica(f->BtExcluir);
       }},
      {"caixa em lançamento",
       [&](TTabelaEmpresa* f) {
         e.B.duranteTransacao({QStringLiteral("insert into caixa (empresa) values ('OUTRA')")},
                              [&] { kvtest::clica(f->BtExcluir); });
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa("delete from caixa where empresa like 'OUTRA%'");
    p_.executa("delete from empresa where descricao like 'OUTRA%'");
    p_.executa("insert into empresa (descricao,siglaestado,ativo) values ('OUTRA','RJ','S')");
    p_.roteiro.limpa();
    p_.roteiro.responde(QStringLiteral("SIM"));
    p_.roteiro.janela({comoJanela<TTabelaEmpresa>([&](TTabelaEmpresa* f) {
                         ASSERT_TRUE(f->Empresa.Locate(QStringLiteral("descricao"), QStringLiteral("OUTRA")));
                         c.exclui(f);
                       }),
                       tecla(Qt::Key_Escape)});
    TTabelaEmpresa f;
    f.ShowModal();
    EXPECT_EQ(p_.valor("select count(*) from empresa where descricao like 'OUTRA%'"), "1");
    EXPECT_EQ(p_.roteiro.textos(), (QStringList{"Ana, Deseja Excluir este Registro ?",
                                                "Ana, Impossível Excluir, Empresa utilizada no Movimento de Caixa !!!"}));
  }
}

// "Definir Certificado": the chooser offers the company being edited under the
// name just given to it and saved (not the names the program read when it
// started), the company it gives opens its certificate window while the
// register steps aside; leaving the chooser opens nothing.
TEST_F(TabelaEmpresaTest, DefinirCertificadoDaEmpresaEscolhida) {
  InstalaEscolheEmpresa();
  struct Volta {
    ~Volta() { DefineEscolheEmpresa({}); }
  } volta;
  kvtest::GuardaGlobal visiveis{Variaveis->EmpresaVisivel, QStringList{QStringLiteral("LOJA"), QStringLiteral("OUTRA")}};
  kvtest::GuardaGlobal grupo{Variaveis->EmpresaGrupo, QStringList{QStringLiteral("LOJA"), QStringLiteral("OUTRA")}};
  kvtest::GuardaEmpresa empresa{QStringLiteral("LOJA")};
  p_.executa("delete from visiemp");
  p_.roteiro.janela({comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
                       ASSERT_TRUE(f->Empresa.Locate(QStringLiteral("descricao"), QStringLiteral("LOJA")));
                       for (int i = 0; i < f->PgConfig->count(); ++i)
                         if (f->PgConfig->widget(i)->isAncestorOf(f->btnCertificado)) f->PgConfig->setCurrentIndex(i);
                       EXPECT_TRUE(f->btnCertificado->isVisible() && f->btnCertificado->isEnabled());
                     }),
                     pressiona(QStringLiteral("BtEditar")), comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
                       f->Empresa.FieldByName(QStringLiteral("descricao"))->SetAsString(QStringLiteral("LOJA ALFA"));
                     }),
                     pressiona(QStringLiteral("BtGravar")), pressiona(QStringLiteral("btnCertificado")),
                     pressiona(QStringLiteral("btnCertificado")), tecla(Qt::Key_Escape)});
  p_.roteiro.janela({comoJanela<TFrmEscolherEmpresa>([](TFrmEscolherEmpresa* e) {
                       QStringList itens;
                       for (int i = 0; i < e->CbNovaEmpresa->count(); ++i) itens << e->CbNovaEmpresa->itemText(i);
                       EXPECT_EQ(itens, (QStringList{QStringLiteral("LOJA ALFA"), QStringLiteral("OUTRA")}));
                       EXPECT_EQ(e->CbNovaEmpresa->currentText(), u"LOJA ALFA");
                     }),
                     pressiona(QStringLiteral("BtSiga"))});
  p_.roteiro.janela({comoJanela<TCertificadoDigital>([](TCertificadoDigital* c) {
                       EXPECT_EQ(c->Caption(), u" Certificado digital da empresa (LOJA ALFA)");
                     }),
                     tecla(Qt::Key_Escape)});
  p_.roteiro.janela({pressiona(QStringLiteral("BtSaida"))});
  TTabelaEmpresa f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select group_concat(descricao order by descricao) from empresa"), "LOJA ALFA,OUTRA");
  EXPECT_TRUE(p_.roteiro.falhas().isEmpty()) << p_.roteiro.falhas().join(u'\n').toStdString();
}

TEST_F(TabelaEmpresaTest, SemEmpresaNaoSai) {
  // The new company's state has no tax-burden table here: it is asked of the update server.
  QStringList pedidos;
  kvtest::GuardaGlobal baixa(BaixaArquivoIBPTax, [&pedidos](const QString&, const QString& Caminho, const QString&) {
    pedidos << Caminho;
    return false;
  });
  p_.executa("delete from caixa");
  p_.executa("delete from empresa");
  p_.roteiro.janela({tecla(Qt::Key_Escape),
                     comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) { EXPECT_TRUE(f->isVisible()); }),
                     pressiona(QStringLiteral("BtIncluir")), comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
                       f->Empresa.FieldByName(QStringLiteral("descricao"))->SetAsString(QStringLiteral("MATRIZ"));
                       f->Empresa.FieldByName(QStringLiteral("siglaestado"))->SetAsString(QStringLiteral("SP"));
                     }),
                     pressiona(QStringLiteral("BtGravar")), tecla(Qt::Key_Escape)});
  TTabelaEmpresa f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select concat(descricao,'/',ativo,'/',id_empresa) from empresa"), "MATRIZ/S/1");
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"Ana, a tabela de empresa tem que ter no mínimo (1) uma empresa cadastrada !!!"});
  EXPECT_EQ(pedidos, QStringList{"/public/versao495/nfe/TabelaIBPTaxSP15.1.B.csv"});
}

// The register driven from the keyboard: Insert in the grid (and Down past its
// last row) makes an active company with the next identifier; Enter moves along
// the grid's columns and from the CNPJ to "Inscrição Estadual"; Enter in the
// phone saves the row and goes back to the grid's first column; leaving shows
// "Montando Empresa Local" while the visible companies are made again.
TEST_F(TabelaEmpresaTest, TecladoDaTela) {
  p_.executa("update empresa set id_empresa=if(descricao='LOJA',3,4)");
  QStringList vistos;
  const auto coluna = [](TTabelaEmpresa* f) {
    const TField* c = f->DbgEmpresa->SelectedField();
    return c ? c->FieldName().toLower() : QString();
  };
  p_.roteiro.janela(
      {comoJanela<TTabelaEmpresa>([&](TTabelaEmpresa* f) {
         // Enter along the first row: from the name to the fantasy name, then
         // from the CNPJ to "Inscrição Estadual" on its page.
         f->DbgEmpresa->SetSelectedIndex(1);
         kvtest::teclaEm(f->DbgEmpresa, Qt::Key_Return, QStringLiteral("\r"));
         vistos << coluna(f);
         f->DbgEmpresa->SetSelectedIndex(4);
         kvtest::teclaEm(f->DbgEmpresa, Qt::Key_Return, QStringLiteral("\r"));
         EXPECT_EQ(f->PgConfig->currentWidget(), f->PgNotaFiscal);
         EXPECT_EQ(QApplication::focusWidget(), f->DbInscricaoEstadual);
         // The phone typed and Enter: saved, back on the grid's first column.
         f->EdTelefone->setFocus();
         f->EdTelefone->selectAll();
         QTest::keyClicks(f->EdTelefone, QStringLiteral("1133334444"));
         kvtest::teclaEm(f->EdTelefone, Qt::Key_Return, QStringLiteral("\r"));
         EXPECT_EQ(f->Empresa.State(), dsBrowse);
         EXPECT_EQ(QApplication::focusWidget(), f->DbgEmpresa);
         EXPECT_EQ(f->DbgEmpresa->SelectedIndex(), 0);
         // Insert in the grid: a new company, active, with the next identifier.
         kvtest::teclaEm(f->DbgEmpresa, Qt::Key_Insert);
         EXPECT_EQ(f->Empresa.State(), dsInsert);
         vistos << f->Empresa.FieldByName(QStringLiteral("ativo"))->AsString() + u'/' +
                       f->Empresa.FieldByName(QStringLiteral("id_empresa"))->AsString() + u'/' + f->PnStatus->text();
         // The name is typed at once, in its column; the id column takes no typing.
         EXPECT_EQ(coluna(f), QStringLiteral("descricao"));
         for (const QChar ch : QStringLiteral("NOVA")) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
         kvtest::teclaEm(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
         vistos << coluna(f);
         f->DbgEmpresa->SetSelectedIndex(0);
         EXPECT_FALSE(f->DbgEmpresa->model()->flags(f->DbgEmpresa->currentIndex()) & Qt::ItemIsEditable);
         f->Empresa.FieldByName(QStringLiteral("siglaestado"))->SetAsString(QStringLiteral("MG"));
         f->GravarClick(f->BtGravar);
         // Down past the last row begins one too, also active.
         f->Empresa.Last();
         f->DbgEmpresa->setFocus();
         QTest::keyClick(f->DbgEmpresa, Qt::Key_Down);
         EXPECT_EQ(f->Empresa.State(), dsInsert);
         vistos << f->Empresa.FieldByName(QStringLiteral("ativo"))->AsString() + u'/' +
                       f->Empresa.FieldByName(QStringLiteral("id_empresa"))->AsString();
         f->Empresa.Cancel();
       }),
       tecla(Qt::Key_Escape)});
  TTabelaEmpresa f;
  f.ShowModal();
  EXPECT_EQ(vistos, (QStringList{QStringLiteral("fantasia"), QStringLiteral("S/5/Inclusão"), QStringLiteral("fantasia"),
                             QStringLiteral("S/6")}));
  EXPECT_EQ(p_.valor("select telefone from empresa where descricao='LOJA'"), "1133334444");
  EXPECT_EQ(p_.valor("select concat(ativo,'/',id_empresa) from empresa where descricao='NOVA'"), "S/5");
  QStringList avisos;
  for (const kv::PedidoAviso& a : p_.roteiro.avisos()) avisos << a.tipo + u'|' + a.texto;
  EXPECT_EQ(avisos, (QStringList{QStringLiteral("+|Montando Empresa Local"), QStringLiteral("x|")}));
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join(u'|').toStdString();
}

// Types into a bound edit of the screen and hands the text to its column.
Acao digitaEm(const QString& controle, const QString& texto) {
  return [controle, texto](QObject* janela) {
    auto* w = janela->findChild<QLineEdit*>(controle);
    ASSERT_NE(w, nullptr) << controle.toStdString();
    w->setFocus();
    w->selectAll();
    digita(texto)(janela);
    if (auto* l = dynamic_cast<TLigacaoControle*>(w)) l->EntregaTexto();
  };
}

TEST_F(TabelaEmpresaTest, CnpjSegredosNumeracaoEId) {
  kvtest::GuardaGlobal pais_(pais, QStringLiteral("BRASIL"));
  p_.executa("update empresa set cnpj='11.222.333/0001-81', id_empresa=7 where descricao='LOJA'");
  p_.executa("update empresa set id_empresa=7, numerovenda=10 where descricao='OUTRA'");
  const QString senha = QStringLiteral("Farm@cia-9"), csc = QStringLiteral("CSC-123456-ABC");
  p_.roteiro.janela(
      {comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
         // The grid's columns in their order, the CNPJ under its mask (the number
         // stored with points is still the same number).
         QStringList titulos;
         for (int i = 0; i < f->DbgEmpresa->Columns().Count(); ++i)
           titulos << f->DbgEmpresa->Columns()[i]->Title.Caption;
         EXPECT_EQ(titulos, (QStringList{"Recno / Id", "Nome Empresa", "Fantasia", "Razão Social", "CNPJ", "CGA",
                                         "Ativo (S/N)"}));
         EXPECT_EQ(f->Empresa.FieldByName(QStringLiteral("cnpj"))->EditMask(), u"99999999/9999-99;1;_");
         f->Empresa.Last();
       }),
       pressiona(QStringLiteral("BtEditar")),
       comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
         EXPECT_EQ(f->Empresa.FieldByName(QStringLiteral("descricao"))->AsString(), u"OUTRA");
         f->PgConfig->setCurrentWidget(f->PgEcommerce);
       }),
       // Another company's CNPJ, then wrong check digits: refused, the row kept in edit.
       digitaEm(QStringLiteral("DbCnpj"), QStringLiteral("11.222.333/0001-81")), pressiona(QStringLiteral("BtGravar")),
       digitaEm(QStringLiteral("DbCnpj"), QStringLiteral("11.222.333/0001-80")), pressiona(QStringLiteral("BtGravar")),
       // No digit at all: stored empty and not checked.
       digitaEm(QStringLiteral("DbCnpj"), QStringLiteral("isento")), comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
         EXPECT_EQ(f->Empresa.State(), dsEdit);
         EXPECT_EQ(f->Empresa.FieldByName(QStringLiteral("cnpj"))->AsString(), QString());
         f->PgConfig->setCurrentWidget(f->PgTemeri);
         EXPECT_EQ(f->DbFarmaciasenha->echoMode(), QLineEdit::Password);
       }),
       digitaEm(QStringLiteral("DbFarmaciasenha"), senha),
       comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) { f->PgConfig->setCurrentWidget(f->PgNotaFiscal); }),
       digitaEm(QStringLiteral("DbNfcecsc"), csc), comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
         f->PgConfig->setCurrentWidget(f->PgFiscal);
         f->CkEmpresasimplesnacional->click();
       }),
       pressiona(QStringLiteral("BtGravar")), comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
         // The counters page shows the current company's row.
         f->PgConfig->setCurrentWidget(f->PgNumeracao);
         ASSERT_TRUE(f->EmpNumero.Active());
         EXPECT_EQ(f->EmpNumero.FieldByName(QStringLiteral("recno"))->AsString(),
                   f->Empresa.FieldByName(QStringLiteral("recno"))->AsString());
         EXPECT_EQ(f->EmpNumero.FieldByName(QStringLiteral("numerovenda"))->AsString(), u"10");
         f->EmpNumero.Edit();
         f->EmpNumero.FieldByName(QStringLiteral("numerovenda"))->SetAsString(QStringLiteral("150"));
       }),
       pressiona(QStringLiteral("BtGravar")), tecla(Qt::Key_Escape)});
  TTabelaEmpresa f;
  f.ShowModal();
  EXPECT_EQ(p_.roteiro.textos(),
            (QStringList{"Ana, CNPJ de Número [ 11222333/0001-81 ] já existe para outra Empresa [ LOJA ] impossível "
                         "duplicar !!!",
                         "Ana, dígito verificador do CNPJ incorreto. Verifique !!!"}));
  EXPECT_EQ(p_.roteiro.mensagens().front().tipo, u"ERRO");
  const QStringList linha =
      p_.valor(
            "select concat_ws('|',coalesce(cnpj,''),farmaciasenha,nfcecsc,empresasimplesnacional,id_empresa,"
            "numerovenda) from empresa where descricao='OUTRA'")
          .split(u'|');
  ASSERT_EQ(linha.size(), 6);
  EXPECT_EQ(linha[0], QString());
  // Secrets stored through the secret store, never in clear.
  EXPECT_TRUE(linha[1].startsWith(QStringLiteral("KV2:"))) << linha[1].toStdString();
  EXPECT_TRUE(linha[2].startsWith(QStringLiteral("KV2:"))) << linha[2].toStdString();
  EXPECT_EQ(kv::config::LeSegredo(linha[1]), senha);
  EXPECT_EQ(kv::config::LeSegredo(linha[2]), csc);
  const QString log = p_.amb.log().join(u'\n');
  EXPECT_TRUE(log.contains(QStringLiteral("Campo [farmaciasenha] alterado"))) << log.toStdString();
  for (const QString& l : p_.amb.log()) {
    EXPECT_FALSE(l.contains(senha)) << l.toStdString();
    EXPECT_FALSE(l.contains(csc)) << l.toStdString();
  }
  EXPECT_EQ(linha[3], u"T");
  // The id another company held becomes the next free one.
  EXPECT_EQ(linha[4], u"8");
  EXPECT_EQ(linha[5], u"150");
}

// However the edit began and however the row is posted, the save checks the row
// and carries a rename: "Salvar", a move to another row of the grid, typing into
// a cell or a control, the logo button. Rows without a company stay without one.
TEST_F(TabelaEmpresaTest, CadaModoDeGravarConfereERenomeia) {
  const QString maq = TabelaConfigMaquina;
  // Moves to the grid's next row, as the Down key does.
  const Acao desce = [](QObject* j) {
    auto* f = static_cast<TTabelaEmpresa*>(j);
    f->DbgEmpresa->setFocus();
    QTest::keyClick(f->DbgEmpresa, Qt::Key_Down);
  };
  // Types the name into the grid's cell of the first row.
  const Acao digitaNome = [](QObject* j) {
    auto* f = static_cast<TTabelaEmpresa*>(j);
    f->DbgEmpresa->setFocus();
    f->DbgEmpresa->SetSelectedIndex(1);
    QTest::keyClick(f->DbgEmpresa, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    static_cast<QLineEdit*>(editor)->selectAll();
    QTest::keyClicks(editor, QStringLiteral("LOJA 2"));
    QTest::keyClick(editor, Qt::Key_Return);
  };
  const Acao renomeia = comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
    f->Empresa.FieldByName(QStringLiteral("descricao"))->SetAsString(QStringLiteral("LOJA 2"));
  });
  struct Caso {
    const char* nome;
    std::vector<Acao> passos;
    const char* caixa;  // companies of caixa, by recno
  };
  const QList<Caso> casos = {
      {"Editar e uma linha abaixo", {pressiona(QStringLiteral("BtEditar")), renomeia, desce}, "LOJA 2,OUTRA,"},
      {"digitado na célula e Salvar", {digitaNome, pressiona(QStringLiteral("BtGravar"))}, "LOJA 2,OUTRA,"},
      {"digitado num campo e Salvar",
       {digitaEm(QStringLiteral("DbEndereco"), QStringLiteral("RUA B")), renomeia, pressiona(QStringLiteral("BtGravar"))},
       "LOJA 2,OUTRA,"},
      {"Apagar logomarca", {pressiona(QStringLiteral("LimpaLogo"))}, "LOJA,OUTRA,"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p_.executa("delete from empresa where descricao<>'OUTRA'");
    p_.executa("insert into empresa (descricao,siglaestado,ativo,logomarca) values ('LOJA','SP','S','abc')");
    p_.executa("delete from caixa");
    p_.executa("insert into caixa (empresa) values ('LOJA'),('OUTRA'),('')");
    p_.executa(QStringLiteral("update ") + maq + QStringLiteral(" set empresalocal=''"));
    std::vector<Acao> passos = c.passos;
    passos.push_back(tecla(Qt::Key_Escape));
    p_.roteiro.janela(passos);
    TTabelaEmpresa f;
    f.ShowModal();
    EXPECT_EQ(p_.valor("select group_concat(empresa order by recno) from caixa"), QString::fromLatin1(c.caixa));
    EXPECT_EQ(p_.valor(QStringLiteral("select empresalocal from ") + maq), QString());
    const bool semLogo = std::string(c.nome) == "Apagar logomarca";
    EXPECT_EQ(p_.valor("select coalesce(logomarca,'') from empresa where descricao like 'LOJA%'"),
              semLogo ? QString() : QStringLiteral("abc"));
    EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join(u'|').toStdString();
    p_.roteiro.limpa();
  }
}

// A row posted by moving to another row passes the same checks as "Salvar":
// refused with its message, nothing stored, the row still in edit.
TEST_F(TabelaEmpresaTest, MudarDeLinhaNaoGravaOQueSalvarRecusaria) {
  kvtest::GuardaGlobal pais_(pais, QStringLiteral("BRASIL"));
  struct Caso {
    const char* campo;
    const char* valor;
    const char* mensagem;
  } casos[] = {
      {"descricao", "LOJA D'AGUA", "Ana, não é permitido Apóstrofo no Nome da Empresa !!!"},
      {"descricao", "", "Ana, descricao não pode ficar em branco !!!"},
      {"descricao", "OUTRA", "Ana, nome de Empresa já existe !!!"},
      {"siglaestado", "", "Ana, sigla do estado da empresa não pode ficar em branco !!!"},
      {"cnpj", "11.222.333/0001-80", "Ana, dígito verificador do CNPJ incorreto. Verifique !!!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    const QString antes = p_.valor("select concat_ws('|',descricao,siglaestado,coalesce(cnpj,'')) from empresa "
                                   "where descricao='LOJA'");
    p_.roteiro.janela({pressiona(QStringLiteral("BtEditar")), comoJanela<TTabelaEmpresa>([c](TTabelaEmpresa* f) {
                         f->Empresa.FieldByName(QString::fromLatin1(c.campo))->SetAsString(QString::fromUtf8(c.valor));
                         f->DbgEmpresa->setFocus();
                         QTest::keyClick(f->DbgEmpresa, Qt::Key_Down);
                         EXPECT_EQ(f->Empresa.State(), dsEdit);
                         f->Empresa.Cancel();
                       }),
                       tecla(Qt::Key_Escape)});
    TTabelaEmpresa f;
    f.ShowModal();
    EXPECT_EQ(p_.roteiro.textos(), QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_EQ(p_.valor("select concat_ws('|',descricao,siglaestado,coalesce(cnpj,'')) from empresa where "
                       "descricao='LOJA'"),
              antes);
    EXPECT_EQ(p_.valor("select count(*) from empresa"), "2");
    p_.roteiro.limpa();
  }
}

// A save the server refuses, or of a row another workstation deleted, is no
// "Gravado": the register says what was refused and keeps the row as typed.
TEST_F(TabelaEmpresaTest, GravacaoQueNaoAconteceuGuardaODigitado) {
  struct Caso {
    const char* nome;
    const char* fantasia;
    bool apaga;
    const char* motivo;
  } casos[] = {
      {"texto além da coluna", "FANTASIA MUITO MAIS LONGA DO QUE OS SESSENTA CARACTERES QUE A COLUNA GUARDA", false,
       "fantasia"},
      {"excluída por outra estação", "NOVA", true, "excluído por outra estação"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p_.executa("delete from empresa where descricao<>'OUTRA'");
    p_.executa("insert into empresa (descricao,siglaestado,ativo,fantasia) values ('LOJA','SP','S','VELHA')");
    const QString fantasia = QString::fromLatin1(c.fantasia);
    p_.roteiro.janela({pressiona(QStringLiteral("BtEditar")),
                       comoJanela<TTabelaEmpresa>([this, c, fantasia](TTabelaEmpresa* f) {
                         f->Empresa.FieldByName(QStringLiteral("fantasia"))->SetAsString(fantasia);
                         if (c.apaga) p_.executa("delete from empresa where descricao='LOJA'");
                       }),
                       pressiona(QStringLiteral("BtGravar")),
                       comoJanela<TTabelaEmpresa>([fantasia](TTabelaEmpresa* f) {
                         EXPECT_EQ(f->Empresa.State(), dsEdit);
                         EXPECT_EQ(f->Empresa.FieldByName(QStringLiteral("fantasia"))->AsString(), fantasia);
                         EXPECT_NE(f->PnStatus->text(), u"Gravado");
                         f->Empresa.Cancel();
                       }),
                       tecla(Qt::Key_Escape)});
    TTabelaEmpresa f;
    f.ShowModal();
    const QStringList textos = p_.roteiro.textos();
    ASSERT_EQ(textos.size(), 1) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Ana, não foi possível gravar a empresa [LOJA]: ")))
        << textos[0].toStdString();
    EXPECT_TRUE(textos[0].contains(QString::fromUtf8(c.motivo))) << textos[0].toStdString();
    EXPECT_EQ(p_.valor("select group_concat(fantasia) from empresa where descricao='LOJA'"),
              c.apaga ? QString() : QStringLiteral("VELHA"));
    p_.roteiro.limpa();
  }
}

// The name or CNPJ free when "a0" saves, taken by another company at "12" just
// before a0's row is written: a0's save is refused as the checks refuse it,
// with nothing of it stored (no row, no rename carried) and the row still in
// edit; 12's company keeps what it stored.
TEST_F(TabelaEmpresaTest, NomeOuCnpjGravadoEmOutraEstacaoRecusaASalvar) {
  kvtest::GuardaGlobal pais_(pais, QStringLiteral("BRASIL"));
  kvtest::DuasEstacoes estacoes(p_.amb);
  const Acao editaLoja = comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
    ASSERT_TRUE(f->Empresa.Locate(QStringLiteral("descricao"), QStringLiteral("LOJA"), loCaseInsensitive));
    f->BtEditar->click();
  });
  const Acao nomeCentro = comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
    f->Empresa.FieldByName(QStringLiteral("descricao"))->SetAsString(QStringLiteral("CENTRO"));
    f->Empresa.FieldByName(QStringLiteral("siglaestado"))->SetAsString(QStringLiteral("SP"));
  });
  const Acao cnpj = comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) { f->PgConfig->setCurrentWidget(f->PgEcommerce); });
  struct Caso {
    const char* nome;
    std::vector<Acao> passos;
    const char* outra;      // what 12 stores meanwhile
    const char* mensagem;
    const char* empresas;   // descricao|cnpj of every company afterwards, by recno
  };
  const QList<Caso> casos = {
      {"renomeada com o nome", {editaLoja, nomeCentro}, "update empresa set descricao='CENTRO' where descricao='OUTRA'",
       "Ana, nome de Empresa já existe !!!", "LOJA|,CENTRO|"},
      {"incluída com o nome", {pressiona(QStringLiteral("BtIncluir")), nomeCentro},
       "insert into empresa (descricao,siglaestado,ativo) values ('CENTRO','RJ','S')",
       "Ana, nome de Empresa já existe !!!", "LOJA|,OUTRA|,CENTRO|"},
      {"com o mesmo CNPJ", {editaLoja, cnpj, digitaEm(QStringLiteral("DbCnpj"), QStringLiteral("11.222.333/0001-81"))},
       "update empresa set cnpj='11222333000181' where descricao='OUTRA'",
       "Ana, CNPJ de Número [ 11222333/0001-81 ] já existe para outra Empresa [ OUTRA ] impossível duplicar !!!",
       "LOJA|,OUTRA|11222333000181"},
  };
  // The other workstation writes just before this one's posting first touches
  // the row: its write, or the locked read of the row the write compares with.
  // The posting has read before (as a save's posting may have): its snapshot
  // is older than that write, so only the checks made on the rows read locked
  // after the write see the name or CNPJ stored meanwhile.
  static const QRegularExpression gravaEmpresa(
      QStringLiteral("^\\s*((update|insert into)\\s+`?empresa\\b|select \\* from empresa where recno=.* for update$)"),
      QRegularExpression::CaseInsensitiveOption);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p_.executa("delete from empresa");
    p_.executa("insert into empresa (descricao,siglaestado,ativo) values ('LOJA','SP','S'),('OUTRA','RJ','S')");
    kvtest::AntesDoComando outra([](const QString& Sql) { return gravaEmpresa.match(Sql).hasMatch(); },
                                 [&] {
                                   TZQuery antes(&KvDb->Rede);
                                   antes.SQL.Add(QStringLiteral("select count(*) from empresa"));
                                   antes.Open();
                                   estacoes.B.executa(QString::fromLatin1(c.outra));
                                 });
    std::vector<Acao> passos = c.passos;
    passos.push_back(pressiona(QStringLiteral("BtGravar")));
    passos.push_back(comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
      EXPECT_TRUE(f->Empresa.State() == dsEdit || f->Empresa.State() == dsInsert);
      EXPECT_NE(f->PnStatus->text(), u"Gravado");
      f->Empresa.Cancel();
    }));
    passos.push_back(tecla(Qt::Key_Escape));
    p_.roteiro.janela(passos);
    TTabelaEmpresa f;
    f.ShowModal();
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(p_.roteiro.textos(), QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_EQ(p_.valor("select group_concat(concat(descricao,'|',coalesce(cnpj,'')) order by recno) from empresa"),
              QString::fromLatin1(c.empresas));
    EXPECT_EQ(p_.valor("select group_concat(empresa order by recno) from caixa"), QStringLiteral("LOJA,OUTRA"));
    p_.roteiro.limpa();
  }
}

// The company row holds the document counters the tills draw from: a save of
// the row writes what the user changed, never the counters as the screen read
// them, whether the user saves the row alone or the counters page beside it.
TEST_F(TabelaEmpresaTest, GravarAEmpresaNaoVoltaOsNumerosQueOutraEstacaoTirou) {
  struct Caso {
    const char* nome;
    bool contadores;  // the user also types a counter on the counters page
    const char* fica;  // numerovenda|numerocompra|fantasia afterwards
  } casos[] = {
      {"só a empresa", false, "11|3|NOVA"},
      {"a empresa e um contador", true, "11|50|NOVA"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p_.executa("update empresa set numerovenda=10,numerocompra=3,fantasia='VELHA' where descricao='LOJA'");
    std::vector<Acao> passos = {comoJanela<TTabelaEmpresa>([this](TTabelaEmpresa* f) {
                                  ASSERT_EQ(f->Empresa.FieldByName(QStringLiteral("descricao"))->AsString(), u"LOJA");
                                  // A till of the shop draws the next sale number meanwhile.
                                  p_.executa("update empresa set numerovenda=numerovenda+1 where descricao='LOJA'");
                                }),
                                pressiona(QStringLiteral("BtEditar")),
                                comoJanela<TTabelaEmpresa>([c](TTabelaEmpresa* f) {
                                  f->Empresa.FieldByName(QStringLiteral("fantasia"))->SetAsString(QStringLiteral("NOVA"));
                                  if (!c.contadores) return;
                                  f->PgConfig->setCurrentWidget(f->PgNumeracao);
                                  f->EmpNumero.Edit();
                                  f->EmpNumero.FieldByName(QStringLiteral("numerocompra"))->SetAsString(QStringLiteral("50"));
                                }),
                                pressiona(QStringLiteral("BtGravar")), tecla(Qt::Key_Escape)};
    p_.roteiro.janela(passos);
    TTabelaEmpresa f;
    f.ShowModal();
    EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join(u'|').toStdString();
    EXPECT_EQ(p_.valor("select concat(numerovenda,'|',numerocompra,'|',fantasia) from empresa where descricao='LOJA'"),
              QString::fromLatin1(c.fica));
    p_.roteiro.limpa();
  }
}

// The company's name, address and active flag go to upper case as this user
// typed them; one left as read keeps what is stored, also when workstation 12
// changed it since the screen read the row.
TEST_F(TabelaEmpresaTest, MaiusculasSoNoQueOUsuarioDigitou) {
  p_.executa("update empresa set razaosocial='Loja Ltda',endereco='rua a',fantasia='VELHA' where descricao='LOJA'");
  kvtest::DuasEstacoes e(p_.amb);
  p_.roteiro.janela({pressiona(QStringLiteral("BtEditar")),
                     comoJanela<TTabelaEmpresa>([&e](TTabelaEmpresa* f) {
                       ASSERT_EQ(f->Empresa.FieldByName(QStringLiteral("descricao"))->AsString(), u"LOJA");
                       e.B.executa("update empresa set razaosocial='Loja Nova Ltda' where descricao='LOJA'");
                       f->Empresa.FieldByName(QStringLiteral("fantasia"))->SetAsString(QStringLiteral("NOVA"));
                       f->Empresa.FieldByName(QStringLiteral("endereco"))->SetAsString(QStringLiteral("rua b, 10"));
                     }),
                     pressiona(QStringLiteral("BtGravar")), tecla(Qt::Key_Escape)});
  {
    TTabelaEmpresa f;
    f.ShowModal();
  }
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join(u'|').toStdString();
  EXPECT_EQ(p_.valor("select concat_ws('|',razaosocial,endereco,fantasia) from empresa where descricao='LOJA'"),
            "Loja Nova Ltda|RUA B, 10|NOVA");
}

// A counter typed on the counters page is chosen against the value the page
// showed: when "12" draws from that counter while "a0" types it, a0's
// number is refused and the counter keeps 12's draw (typed back under it, the
// next sales would take numbers already used); a counter 12 moved that a0 did
// not type stays as 12 left it, and a0's own counter is saved.
TEST_F(TabelaEmpresaTest, ContadorDigitadoNaoVoltaSobreONumeroQueOutraEstacaoTirou) {
  kvtest::DuasEstacoes estacoes(p_.amb);
  struct Caso {
    const char* nome;
    const char* outra;     // what 12 stores meanwhile
    const char* mensagem;  // empty: saved
    const char* fica;      // numerovenda|numerocompra afterwards, stored and on the page
  } casos[] = {
      {"12 tirou o número da venda", "update empresa set numerovenda=numerovenda+1 where descricao='LOJA'",
       "Ana, o contador numerovenda foi alterado em outra estação de 10 para 11 desde que a tela o leu: o número "
       "digitado (15) não foi gravado, confira e digite novamente !!!",
       "11|3"},
      {"12 tirou o número da compra", "update empresa set numerocompra=numerocompra+1 where descricao='LOJA'", "",
       "15|4"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p_.executa("update empresa set numerovenda=10,numerocompra=3 where descricao='LOJA'");
    QString pagina;
    p_.roteiro.janela({comoJanela<TTabelaEmpresa>([&](TTabelaEmpresa* f) {
                         ASSERT_TRUE(f->Empresa.Locate(QStringLiteral("descricao"), QStringLiteral("LOJA"),
                                                       loCaseInsensitive));
                         f->PgConfig->setCurrentWidget(f->PgNumeracao);
                         ASSERT_EQ(f->EmpNumero.FieldByName(QStringLiteral("numerovenda"))->AsString(), u"10");
                         f->EmpNumero.Edit();
                         f->EmpNumero.FieldByName(QStringLiteral("numerovenda"))->SetAsString(QStringLiteral("15"));
                         // A till of the shop at 12 draws its number while a0 types.
                         estacoes.B.executa(QString::fromLatin1(c.outra));
                       }),
                       pressiona(QStringLiteral("BtGravar")), comoJanela<TTabelaEmpresa>([&pagina](TTabelaEmpresa* f) {
                         EXPECT_EQ(f->EmpNumero.State(), dsBrowse);
                         pagina = f->EmpNumero.FieldByName(QStringLiteral("numerovenda"))->AsString() + u'|' +
                                  f->EmpNumero.FieldByName(QStringLiteral("numerocompra"))->AsString();
                       }),
                       tecla(Qt::Key_Escape)});
    TTabelaEmpresa f;
    f.ShowModal();
    const QStringList esperadas =
        *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList();
    EXPECT_EQ(p_.roteiro.textos(), esperadas);
    EXPECT_EQ(p_.valor("select concat(numerovenda,'|',numerocompra) from empresa where descricao='LOJA'"),
              QString::fromLatin1(c.fica));
    EXPECT_EQ(pagina, QString::fromLatin1(c.fica));
    p_.roteiro.limpa();
  }
}

TEST_F(TabelaEmpresaTest, AbertaPeloMenuComoJanelaModal) {
  p_.roteiro.janela({comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
                       EXPECT_EQ(f->Caption(), u" Tabela de Empresas do Grupo ( Total = 2 )");
                     }),
                     tecla(Qt::Key_Escape)});
  AbreTabelaEmpresa();
  EXPECT_EQ(p_.roteiro.janelas().size(), 1);
}

// With the rights withdrawn nothing reaches the row: neither typing into a bound
// control (the edit starts by itself) followed by "Gravar", nor the logo buttons,
// nor the dataset driven directly.
TEST_F(TabelaEmpresaTest, SemDireitoNadaChegaALinha) {
  p_.executa("update empresa set endereco='RUA A', logomarca='abc', nfcecsc=null");
  kvtest::DireitosDoLogado().clear();
  p_.roteiro.janela(
      {comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) { EXPECT_FALSE(f->BtEditar->isEnabled()); }),
       digitaEm(QStringLiteral("DbEndereco"), QStringLiteral("X")), pressiona(QStringLiteral("BtGravar")),
       comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) { f->PgConfig->setCurrentWidget(f->PgNotaFiscal); }),
       digitaEm(QStringLiteral("DbNfcecsc"), QStringLiteral("9")), pressiona(QStringLiteral("BtGravar")),
       comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
         EXPECT_EQ(f->Empresa.State(), dsBrowse);
         EXPECT_ANY_THROW(f->LimpaLogoClick(f->LimpaLogo));
       }),
       comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
         EXPECT_ANY_THROW(f->Empresa.Edit());
         EXPECT_ANY_THROW(f->Empresa.Append());
         EXPECT_EQ(f->Empresa.State(), dsBrowse);
       }),
       tecla(Qt::Key_Escape)});
  TTabelaEmpresa f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select concat(endereco,'|',logomarca,'|',coalesce(nfcecsc,'-')) from empresa where "
                     "descricao='LOJA'"),
            "RUA A|abc|-");
  EXPECT_EQ(p_.valor("select count(*) from empresa"), "2");
  // Each attempt was told.
  EXPECT_GE(p_.roteiro.textos().size(), 5);
  for (const QString& t : p_.roteiro.textos())
    EXPECT_EQ(t, u"Ana você não tem direito a alterar esta tabela, operação Abortada !!!");
}

// A secret saved at one workstation (its own program folder and key file) is read
// at another workstation of the same database; the database alone does not open
// it: the shop key is kept wrapped under the MySQL login's password.
TEST_F(TabelaEmpresaTest, SegredoGravadoNumMicroELidoNoOutro) {
  const QString csc = QStringLiteral("CSC-LOJA-42");
  const QString guardado = kv::config::GuardaSegredo(csc);
  p_.executa(QStringLiteral("update empresa set nfcecsc='") + guardado + QStringLiteral("' where descricao='LOJA'"));
  EXPECT_FALSE(guardado.contains(csc));

  // The other workstation: a program folder of its own, without this one's key file.
  QTemporaryDir outra;
  const QString propria = PastaPrograma;
  EsqueceChaveLoja();
  DefinePastaPrograma(outra.path());
  EXPECT_FALSE(QFile::exists(ArquivoChaveCredenciais()));
  EXPECT_EQ(kv::config::LeSegredo(p_.valor("select nfcecsc from empresa where descricao='LOJA'")), csc);
  DefinePastaPrograma(propria);

  // The dump holds the wrapped key and the secret, but without the login's password
  // neither opens.
  const QString dump = p_.linhas("select concat(login,'|',sal,'|',chave) from chaveloja").join(u'\n');
  EXPECT_FALSE(dump.isEmpty());
  EXPECT_FALSE(dump.contains(csc));
  const QString senha = KvDb->Rede.Password();
  EsqueceChaveLoja();
  KvDb->Rede.SetPassword(QStringLiteral("outra senha"));
  bool ok = true;
  EXPECT_EQ(LeSegredo(kvrede::rede(), guardado, &ok), QString());
  EXPECT_FALSE(ok);
  KvDb->Rede.SetPassword(senha);
  EsqueceChaveLoja();
  EXPECT_EQ(LeSegredo(kvrede::rede(), guardado), csc);
}

}  // namespace
