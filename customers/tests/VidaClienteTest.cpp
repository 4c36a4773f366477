// The customer account centre driven as a cashier would, against a whole schema:
// opening, the seven search boxes, the account views, the choice with its
// checks and releases, and the header's figures against the credit routine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTest>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "customers/VidaCarneRegras.h"
#include "customers/VidaClienteRegras.h"
#include "customers/gui/VidaCliente.h"
#include "customers/gui/KvContrato.h"
#include "customers/gui/MktCliPot.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvArquivos.h"
#include "platform/KvImpressoras.h"
#include "platform/KvZip.h"
#include "tests/support/KvServidorArquivosTeste.h"
#include <QDir>
#include <QProcess>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include "common/UntFuncoesImpressao.h"
#include "platform/KvRelatorioExporta.h"
#include "platform/KvRelatorioFonte.h"
#include "reports/DbFastReport.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvImpressoraPdfTeste.h"
#include "platform/gui/KvRelatorioPintor.h"
#include <QTemporaryDir>
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"
#include "tests/support/KvEntradaReal.h"
#include "common/gui/GrTeclado.h"
#include "tests/support/KvDireitosTeste.h"
#include "common/SessaoPrograma.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvConexaoCopiasTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

using namespace kv::teste;

namespace {

void teclaVida(QWidget* w, int tecla, const QString& texto = {}, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  kvtest::teclaEm(w, tecla, texto, mod);
}
void enterVida(QWidget* w) { teclaVida(w, Qt::Key_Return, QStringLiteral("\r")); }
void escVida(QWidget* w) { teclaVida(w, Qt::Key_Escape, QString(QChar(27))); }
void digitaVida(QWidget* w, const QString& texto) {
  for (QChar c : texto) teclaVida(w, 0, QString(c));
}
// The reports shown in the preview while it lives, each its title and its
// pages' text.
struct PreviasVida {
  QStringList Textos;
  PreviasVida() {
    DefineVisualizacaoRelatorio([this](QObject*, TRLReport* r, std::shared_ptr<const kv::rel::Paginas> p) {
      Textos << r->Title + u'\n' + kv::rel::TextoDasPaginas(*p);
    });
  }
  ~PreviasVida() { DefineVisualizacaoRelatorio({}); }
  PreviasVida(const PreviasVida&) = delete;
  PreviasVida& operator=(const PreviasVida&) = delete;
};

// With KV_CAPTURA_TELAS set to a folder, the window as the cashier sees it is
// saved there (for looking at the screen; nothing is checked).
void capturaVida(QWidget* w, const QString& nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty()) return;
  QCoreApplication::processEvents();
  w->window()->grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
}

QStringList fantasias(TDataSet* d) {
  QStringList l;
  if (!d->Active()) return l;
  for (d->First(); !d->Eof(); d->Next()) l << d->FieldByName(QStringLiteral("fantasia"))->AsString();
  d->First();
  return l;
}
QStringList coluna(TDataSet* d, const char* campo) {
  QStringList l;
  if (!d->Active()) return l;
  for (d->First(); !d->Eof(); d->Next()) l << d->FieldByName(QString::fromLatin1(campo))->AsString();
  d->First();
  return l;
}

class VidaClienteTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    kvtest::FixaRelogio(QStringLiteral("15/06/2026 10:00:00"));
    p_.executa("delete from cliente");
    p_.executa("delete from clipot");
    p_.executa("delete from recpag");
    p_.executa(
        "insert into cliente (recno,id_cliente,fantasia,nome,cpf,cgc,identidade,codigo,ativo,limitecredito,vendedor,"
        "preco,atividade,vencimento,apelido,fonecomercial,foneresidencial,formapagamento,diasbloqueio,tipocli) "
        "values "
        "(1,10,'ANA MARIA','ANA MARIA SILVA','012.345.678-90','','MG123','0000000123','S',0,'PEDRO','B','VAREJO',5,"
        "'ANINHA','7133330000','7199990000','BOLETO',0,''),"
        "(2,11,'BETO BAR','BETO BAR LTDA','','00.000.111/0001-91','','A12','S',0,'','','',0,'','','','',0,''),"
        "(3,12,'D''AVILA MODAS','D''AVILA MODAS LTDA','','','','','S',0,'','','',0,'','','','',0,''),"
        "(4,13,'CARLOS','CARLOS','','','','','S',-10,'','','',0,'','','','',0,''),"
        "(5,14,'DANI','DANI ME','','','','','S',100,'','','',0,'','','','',0,''),"
        "(6,15,'ELZA','ELZA','','','','','S',0,'','','',0,'','','','',0,''),"
        "(7,16,'FABIO','FABIO','','','','','S',0,'','','',0,'','','','',3,''),"
        "(8,17,'CONSUMIDOR','CONSUMIDOR','','','','','S',0,'','','',0,'','','','',0,''),"
        "(9,18,'ZEZE MARIA','ZEZE','','','','','N',0,'','','',0,'','','','',0,''),"
        "(10,19,'GUGA','GUGA','','','','','S',0,'','','BLOQUEADA',0,'','','','',0,'')");
    p_.executa("insert into clipot (fantasia,nome) values ('PROSPECTO 1','P1'),('PROSPECTO 2','P2'),"
               "('PROSPECTO 3','P3'),('PROSPECTO 4','P4'),('PROSPECTO 5','P5'),('PROSPECTO 6','P6')");
    // ANA: due later, today, overdue and a written-off one; DANI above its
    // limit; ELZA written off; FABIO ten days late.
    p_.executa(
        "insert into recpag (empresa,documento,cliente,tipo,datavencimento,valorprevisto,formapagamento) values "
        "('LOJA','VN-1-F01','ANA MARIA',2,'2026-07-15',100,'BOLETO'),"
        "('LOJA','VN-1-F02','ANA MARIA',2,'2026-06-15',50,'BOLETO'),"
        "('LOJA','VN-77-F01','ANA MARIA',2,'2026-05-15',30,'BOLETO'),"
        "('LOJA','VN-2-F01','ANA MARIA',8,'2026-08-15',20,'BOLETO'),"
        "('LOJA','VN-3-F01','DANI',2,'2026-07-01',150,'BOLETO'),"
        "('LOJA','VN-4-F01','ELZA',8,'2026-07-01',10,'BOLETO'),"
        "('LOJA','VN-5-F01','FABIO',2,'2026-06-05',10,'BOLETO')");
    p_.executa("delete from formapag where descricao='BOLETO'");
    p_.executa("insert into formapag (descricao,DebitarLimiteCreditoCliente) values ('BOLETO','S')");
    kvtest::DireitosDoLogado() = {"vidaverfinanceiro"};
    DefineLiberacaoSupervisor({});
  }
  // The configurable book's tables at the default layout and ANA's sale VN-12
  // of Parcelas instalments of 150 (the sale's total), due on the 10th from July.
  void carneConfiguravel(int Parcelas) {
    kvtest::DireitosDoLogado() = {"vidaverfinanceiro", "vidagerarcarne"};
    TZConnection* local = EscolheConexao(&KvDb->Local, &KvDb->Rede);
    p_.executa("drop table if exists configcarne");
    p_.modulo->CriaLocImpCarne(nullptr, local);
    p_.modulo->CriaLocConfigCarne(nullptr, local);
    p_.executa("delete from venda where numero='VN-12'");
    p_.executa("insert into venda (empresa,numero,total) values ('LOJA','VN-12'," + QString::number(150 * Parcelas) +
               ")");
    p_.executa("delete from recpag");
    for (int n = 1; n <= Parcelas; ++n)
      p_.executa(QStringLiteral("insert into recpag (empresa,documento,cliente,tipo,datadocumento,datavencimento,"
                                "valorprevisto,anexado) values ('LOJA','VN-12-F0%1','ANA MARIA',2,'2026-06-15',"
                                "'2026-%2-10',150,'')")
                     .arg(n)
                     .arg(6 + n, 2, 10, QLatin1Char('0')));
  }
  QString recnoDoDocumento(const char* Documento) {
    return p_.valor(QStringLiteral("select recno from recpag where documento='%1'").arg(QLatin1String(Documento)));
  }
  // ANA's written-off instalment made an open one (no lost-funds release asked).
  void semFundosPerdidos() { p_.executa("update recpag set tipo=2 where documento='VN-2-F01'"); }
  void TearDown() override {
    DefineLiberacaoSupervisor({});
    kvtest::DireitosDoLogado().clear();
    RemoveMarca(QStringLiteral("e"));
  }

  // Opens the centre with the steps run on its window; returns the choice.
  TClienteEscolhido vida(RoteiroDialogos& r, const QString& Nome, std::function<void(TVidaCliente*)> Passos,
                         const QString& Padrao = QString(), const QString& Tipo = QStringLiteral("NAO"),
                         const QString& Contexto = QString()) {
    r.janela(comoJanela<TVidaCliente>(std::move(Passos)));
    return VidaMostrar(Nome, QStringLiteral("LOJA"), Padrao, QStringLiteral("Caixa"), Tipo, Contexto);
  }

  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("CAIXA1")};
  kvtest::GuardaEmpresa empresa_{QStringLiteral("LOJA")};
  kvtest::GuardaGlobal pais_{pais, QStringLiteral("BRASIL")};
  kvtest::GuardaGlobal dias_{DiasAtrasoBloqueio, 0};
  kvtest::GuardaGlobal multa_{MultaAtraso, 2.0};
  kvtest::GuardaGlobal juros_{JurosMora, 0.1};
  kvtest::GuardaGlobal perfil_{VidaExibirTipoCliente, QString()};
  kvtest::GuardaGlobal bloqueio_{AtividadeBloqueio, QStringLiteral("BLOQUEADA")};
  kvtest::GuardaGlobal senha_{vidasenhacredito, false};
  kvtest::GuardaGlobal chave_{DireitoLiberacao, QStringLiteral("Supervisor")};
};

TEST(VidaRegras, CodigosDocumentosEAspas) {
  const struct {
    const char* Digitado;
    const char* Chave;
  } codigos[] = {{"123", "0000000123"}, {" 0123 ", "0000000123"}, {"A12", "A12"}, {"a12", "A12"}};
  for (const auto& c : codigos) EXPECT_EQ(CodigoVida(QString::fromLatin1(c.Digitado)), c.Chave) << c.Digitado;
  // Any digit runs the CPF and CNPJ lookups (a CPF beginning with 0, a CNPJ with four zeros).
  EXPECT_TRUE(BuscaDocumentoVida(QStringLiteral("012.3")));
  EXPECT_TRUE(BuscaDocumentoVida(QStringLiteral("00.000.1")));
  EXPECT_FALSE(BuscaDocumentoVida(QStringLiteral("ABC")));
  const ModoVida m = ModoVidaCliente(QStringLiteral("C"), QString(), QString(), QString(), QString(), false, false);
  EXPECT_TRUE(SqlDigitacaoVida(CaixaVida::Nome, m, QStringLiteral("D'AV")).contains(QStringLiteral("'D''AV%'")));
  EXPECT_TRUE(SqlEnterVida(CaixaVida::Documento, m, QStringLiteral("X' or '1'='1"))
                  .contains(QStringLiteral("like 'X'' or ''1''=''1%'")));
  EXPECT_TRUE(SqlDigitacaoVida(CaixaVida::Codigo, m, QStringLiteral("1")).isEmpty());
  const ModoVida p = ModoVidaCliente(QStringLiteral("P"), QString(), QString(), QString(), QString(), true, false);
  EXPECT_EQ(p.Tabela, "clipot");
  EXPECT_TRUE(p.Filtro.isEmpty());
  EXPECT_EQ(p.ColunaCpf, "FoneResidencial");
  EXPECT_TRUE(p.CpfPrimeiro);
}

TEST_F(VidaClienteTest, AberturaExataParcialVaziaEPadrao) {
  RoteiroDialogos r;
  // Exact name: the account at once, the header and the instalments shown.
  auto e = vida(r, QStringLiteral("ANA MARIA"), [](TVidaCliente* t) {
    EXPECT_TRUE(t->ContaMostrada());
    EXPECT_TRUE(t->PnSaldo->isVisibleTo(t));
    EXPECT_TRUE(t->DbgDebitos->isVisibleTo(t));
    EXPECT_EQ(t->RecPag.RecordCount(), 4);
    EXPECT_EQ(t->Caption(), " Vida do Cliente com a Empresa");
    capturaVida(t, QStringLiteral("vida-conta"));
    escVida(t->DbgCliente);
  });
  EXPECT_TRUE(e.Vazio());
  // Found only inside other names.
  vida(r, QStringLiteral("MARIA"), [](TVidaCliente* t) {
    EXPECT_EQ(fantasias(&t->Cliente), QStringList{"ANA MARIA"});  // ZEZE MARIA is inactive
    EXPECT_FALSE(t->ContaMostrada());
    capturaVida(t, QStringLiteral("vida-busca"));
    escVida(t->DbgCliente);
  });
  // Empty: at most five active customers with a trade name; five prospects.
  vida(r, QString(), [](TVidaCliente* t) {
    EXPECT_EQ(t->Cliente.RecordCount(), 5);
    EXPECT_FALSE(fantasias(&t->Cliente).contains("ZEZE MARIA"));
    escVida(t->NomePesquisaCliente);
  });
  vida(
      r, QString(),
      [](TVidaCliente* t) {
        EXPECT_EQ(t->Caption(), "Cliente Potencial");
        EXPECT_EQ(t->Cliente.RecordCount(), 5);
        escVida(t->NomePesquisaCliente);
      },
      QString(), QStringLiteral("P"));
  // The caller's default customer: hidden figures and instalments, 100 at most.
  for (int i = 0; i < 120; ++i)
    p_.executa(QStringLiteral("insert into recpag (cliente,tipo,datavencimento,valorprevisto,documento) values "
                              "('CONSUMIDOR',2,'2026-07-01',1,'C%1')")
                   .arg(i));
  vida(
      r, QStringLiteral("CONSUMIDOR"),
      [](TVidaCliente* t) {
        EXPECT_FALSE(t->PnSaldo->isVisibleTo(t));
        EXPECT_FALSE(t->DbgDebitos->isVisibleTo(t));
        EXPECT_EQ(t->RecPag.RecordCount(), 100);
        EXPECT_EQ(t->Saldo->text(), "0,00 ");
        EXPECT_EQ(t->Page->tabText(t->Page->indexOf(t->PgDebitos)),
                  "&1 - ( Enter sobre no Nome do Cliente para Ver Débitos )");
        escVida(t->DbgCliente);
      },
      QStringLiteral("CONSUMIDOR"));
  // A default customer the list does not hold by that exact name: the same tab.
  vida(
      r, QStringLiteral("CONSUMIDOR BALCAO"),
      [](TVidaCliente* t) {
        EXPECT_FALSE(t->DbgDebitos->isVisibleTo(t));
        EXPECT_EQ(t->Page->tabText(t->Page->indexOf(t->PgDebitos)),
                  "&1 - ( Enter sobre no Nome do Cliente para Ver Débitos )");
        escVida(t->NomePesquisaCliente);
      },
      QStringLiteral("CONSUMIDOR BALCAO"));
}

// On a workstation that works by touch, a click in a search box opens the
// keypad over it; the text confirmed there is searched as Enter searches.
TEST_F(VidaClienteTest, CliqueNaCaixaDeBuscaAbreOTecladoDeToque) {
  kvtest::GuardaGlobal toque{UsoTouchScreen, true};
  RoteiroDialogos r;
  vida(r, QStringLiteral("CARLOS"), [&r](TVidaCliente* t) {
    r.janela(comoJanela<TGeralTeclado>([](TGeralTeclado* k) {
      EXPECT_TRUE(k->PnNumeros->isVisible());
      kvtest::digitaPeloTeclado(QStringLiteral("123"));
      kvtest::teclaPeloTeclado(Qt::Key_Return);
    }));
    t->CodigoCliente->clear();
    QTest::mouseClick(t->CodigoCliente, Qt::LeftButton);
    EXPECT_EQ(t->CodigoCliente->text(), "123");
    EXPECT_EQ(fantasias(&t->Cliente), QStringList{"ANA MARIA"});
    escVida(t->DbgCliente);
  });
}

TEST_F(VidaClienteTest, BuscaPorCaixa) {
  p_.executa("insert into recpag (empresa,documento,cliente,tipo,datavencimento,valorprevisto) values "
             "('LOJA','VN-77-F02','BETO BAR',2,'2026-07-15',10),('LOJA','VN-77-F09','BETO BAR',4,'2026-07-15',10)");
  const struct {
    const char* Caixa;
    const char* Texto;
    bool Enter;
    QStringList Lista;  // the list afterwards
    bool Conta;         // the account shown
  } casos[] = {
      {"CpfCliente", "012", true, {"ANA MARIA"}, false},
      {"CpfCliente", "012.345.678-90", true, {"ANA MARIA"}, false},
      {"CnpjCliente", "00.000.111/0001-91", true, {"BETO BAR"}, true},
      // A document typed in another form than the row keeps: its digits find it.
      {"CpfCliente", "01234567890", true, {"ANA MARIA"}, false},
      {"CpfCliente", "0123456", false, {"ANA MARIA"}, false},
      {"CnpjCliente", "00000111000191", true, {"BETO BAR"}, true},
      {"CnpjCliente", "00000111/0001-91", true, {"BETO BAR"}, true},
      {"IdentidadeCliente", "MG123", true, {"ANA MARIA"}, true},
      {"CodigoCliente", "123", true, {"ANA MARIA"}, false},
      {"CodigoCliente", "a12", true, {"BETO BAR"}, false},
      {"DocumentoFinanceiro", "VN-77", true, {"ANA MARIA", "BETO BAR"}, false},
      {"RazaoSocialCliente", "BETO B", true, {"BETO BAR"}, false},
      {"NomePesquisaCliente", "d'av", false, {"D'AVILA MODAS"}, false},
      {"NomePesquisaCliente", "BE", false, {"BETO BAR"}, false},
  };
  for (const auto& c : casos) {
    RoteiroDialogos r;
    vida(r, QStringLiteral("CARLOS"), [&c](TVidaCliente* t) {
      auto* caixa = t->findChild<QLineEdit*>(QString::fromLatin1(c.Caixa));
      ASSERT_NE(caixa, nullptr);
      caixa->clear();
      digitaVida(caixa, QString::fromUtf8(c.Texto));
      if (c.Enter) enterVida(caixa);
      QStringList l = fantasias(&t->Cliente);
      l.sort();
      EXPECT_EQ(l, c.Lista) << c.Caixa << " " << c.Texto;
      EXPECT_EQ(t->ContaMostrada(), c.Conta) << c.Caixa << " " << c.Texto;
      escVida(caixa);
    });
  }
}

TEST_F(VidaClienteTest, DigitacaoParadaNaLinhaAtualTelefoneEAngola) {
  RoteiroDialogos r;
  // The box already equals the current row: typing does not search again.
  vida(r, QStringLiteral("ANA MARIA"), [](TVidaCliente* t) {
    t->NomePesquisaCliente->setText(QStringLiteral("ANA MARIA"));
    digitaVida(t->NomePesquisaCliente, QStringLiteral("X"));
    EXPECT_EQ(fantasias(&t->Cliente), QStringList{"ANA MARIA"});
    escVida(t->NomePesquisaCliente);
  });
  // Phone mode: the CPF box searches the residential phone.
  p_.executa("delete from cfblob where nome='vidaclientebuscatelefone'");
  p_.executa("insert into cfblob (nome,status) values ('vidaclientebuscatelefone','T')");
  vida(r, QString(), [](TVidaCliente* t) {
    EXPECT_EQ(t->LbCPF->text(), "Fone Residen");
    EXPECT_TRUE(t->DbgCliente->Columns()[2]->Visible());
    digitaVida(t->CpfCliente, QStringLiteral("7199"));
    EXPECT_EQ(fantasias(&t->Cliente), QStringList{"ANA MARIA"});
    escVida(t->CpfCliente);
  });
  p_.executa("delete from cfblob where nome='vidaclientebuscatelefone'");
  kvtest::GuardaGlobal angola(pais, QStringLiteral("ANGOLA"));
  kvtest::GuardaGlobal nif(AngolaNif, QString());
  vida(r, QString(), [](TVidaCliente* t) {
    EXPECT_EQ(t->LbIdentidade->text(), "NIF");
    EXPECT_FALSE(t->CpfCliente->isVisibleTo(t));
    EXPECT_EQ(t->DbgCliente->Columns()[0]->Title.Caption, "Nome Paciente");
    escVida(t->NomePesquisaCliente);
  });
}

TEST_F(VidaClienteTest, VistasDaConta) {
  // Payments: 3 days early, on time, 12 days late, and 60 more old ones.
  p_.executa("insert into recpag (documento,cliente,tipo,datavencimento,datapagamento,valorprevisto,valorreal) values "
             "('P1','ANA MARIA',4,'2026-05-10','2026-05-07',10,10),"
             "('P2','ANA MARIA',4,'2026-05-20','2026-05-20',10,10),"
             "('P3','ANA MARIA',4,'2026-05-01','2026-05-13',10,10)");
  for (int i = 0; i < 60; ++i)
    p_.executa(QStringLiteral("insert into recpag (documento,cliente,tipo,datavencimento,datapagamento,valorprevisto,"
                              "valorreal) values ('V%1','ANA MARIA',4,'2025-01-01','2025-01-01',1,1)")
                   .arg(i, 2, 10, QChar(u'0')));
  // The credit movements' table is not in the schema yet: a stand-in of its columns.
  p_.executa("create table if not exists creditos (recno int auto_increment primary key,fantasia varchar(60),"
             "data datetime,motivo varchar(80),valor double(16,4))");
  for (int i = 0; i < 110; ++i)
    p_.executa(QStringLiteral("insert into creditos (fantasia,data,motivo,valor) values ('ANA MARIA',"
                              "'2026-01-01 10:00:00' + interval %1 hour,'C',1)")
                   .arg(i));
  p_.executa("insert into clientefidelidade (fantasia,valorbonus,valorutilizado,dataprocessado,dataconverssao) values "
             "('ANA MARIA',10,0,'2026-01-01',null),('ANA MARIA',5,5,'2026-01-02','2026-02-01'),"
             "('ANA MARIA',8,3,'2026-01-03','2026-02-02')");
  p_.executa("insert into contat (fantasia,contato,cargo) values ('ANA MARIA','JOAO','GERENTE')");
  RoteiroDialogos r;
  vida(r, QStringLiteral("ANA MARIA"), [](TVidaCliente* t) {
    QStringList sit = coluna(&t->RecPag, "situacao");
    EXPECT_EQ(sit, (QStringList{"Vencido", "Vence Hoje", "A Vencer", "Lista Negra"}));
    EXPECT_EQ(t->Page->tabText(0), "&1 - Pagamentos em Aberto ( Barra de Espaço Seleciona )");
    EXPECT_EQ(t->Page->tabText(2), "&3 - Contatos");
    t->Page->setCurrentWidget(t->PgPago);
    capturaVida(t, QStringLiteral("vida-aba2"));
    EXPECT_EQ(t->Pago.RecordCount(), 50);
    const QStringList st = coluna(&t->Pago, "situacao");
    EXPECT_EQ(st.mid(0, 3), (QStringList{"Pontual = 0000", "Atraso  = 0012", "Ótimo   = 0003"}));
    t->PagoTitulo(0, QStringLiteral("documento"));
    EXPECT_EQ(t->Pago.RecordCount(), 63);
    EXPECT_EQ(coluna(&t->Pago, "documento").first(), "P1");
    t->Page->setCurrentWidget(t->PgCreditos);
    capturaVida(t, QStringLiteral("vida-aba5"));
    EXPECT_EQ(t->Creditos.RecordCount(), 100);
    t->Page->setCurrentWidget(t->PgContatos);
    EXPECT_EQ(coluna(&t->Contat, "contato"), QStringList{"JOAO"});
    t->Page->setCurrentWidget(t->PgFidelidade);
    EXPECT_EQ(t->ClienteFidelidade.RecordCount(), 2);  // the bonus fully used is left out
    EXPECT_EQ(t->PgFidelidadeTotal->tabText(0), "Bônus disponível = 15,00");
    capturaVida(t, QStringLiteral("vida-aba6"));
    t->PgFidelidadeTotal->setCurrentIndex(1);
    EXPECT_EQ(t->ClienteFidelidade.RecordCount(), 2);
    EXPECT_EQ(t->PgFidelidadeTotal->tabText(1), "Bônus utilizado = 8,00");
    // Mark all, then clear all.
    t->Page->setCurrentWidget(t->PgDebitos);
    t->SelecionarClick();
    capturaVida(t, QStringLiteral("vida-marcadas"));
    EXPECT_EQ(t->ParcelasMarcadas().size(), 4);
    EXPECT_EQ(t->EdSelecionado->text(), "200,00");
    t->SelecionarClick();
    EXPECT_TRUE(t->ParcelasMarcadas().isEmpty());
    EXPECT_EQ(t->EdSelecionado->text(), "0,00");
    escVida(t->DbgCliente);
  });
}

// The open instalment's document shows the unmarked picture (red) or, once
// marked, the marked one (green); Tab in an account grid goes back to the list.
TEST_F(VidaClienteTest, FiguraDaMarcaETabDasGradesDaConta) {
  RoteiroDialogos r;
  vida(r, QStringLiteral("ANA MARIA"), [](TVidaCliente* t) {
    t->showMaximized();
    QCoreApplication::processEvents();
    ASSERT_EQ(coluna(&t->RecPag, "situacao").value(1), "Vence Hoje");  // black text
    TDBGrid* g = t->DbgDebitos;
    ASSERT_EQ(g->Columns()[0]->FieldName().toLower(), "documento");
    // Counts the pixels of the row's document cell, left of its text, whose
    // colour the test picks.
    const auto conta = [g](int Linha, const std::function<bool(const QColor&)>& Cor) {
      const QImage imagem = g->grab().toImage();
      const QRect celula = g->visualRect(g->model()->index(Linha, 0));
      int n = 0;
      for (int x = celula.left() + 5; x < celula.left() + 30; ++x)
        for (int y = celula.top(); y <= celula.bottom(); ++y)
          if (Cor(imagem.pixelColor(g->viewport()->mapTo(g, QPoint(x, y))))) ++n;
      return n;
    };
    const auto vermelho = [](const QColor& c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; };
    const auto verde = [](const QColor& c) { return c.green() > 120 && c.red() < 110 && c.blue() < 110; };
    t->RecPag.First();
    t->RecPag.Next();
    EXPECT_GT(conta(1, vermelho), 0);
    EXPECT_EQ(conta(1, verde), 0);
    t->MarcaParcela(t->RecPag.FieldByName("recno")->AsString());
    EXPECT_GT(conta(1, verde), 0);
    EXPECT_EQ(conta(1, vermelho), 0);
    t->MarcaParcela(t->RecPag.FieldByName("recno")->AsString());
    for (TDBGrid* grade : {t->DbgDebitos, t->DbgPago}) {
      SCOPED_TRACE(grade->objectName().toStdString());
      t->Page->setCurrentWidget(grade == t->DbgPago ? t->PgPago : t->PgDebitos);
      teclaVida(grade, Qt::Key_Tab, QStringLiteral("\t"));
      EXPECT_EQ(QApplication::focusWidget(), t->DbgCliente);
    }
    escVida(t->DbgCliente);
  });
}

// The chosen customer's credit is the header's figure, at the cent: a debt charged
// with interest leaves fractions of a cent, and 0,004 of credit is none at the till.
TEST(VidaRegras, CreditoDaEscolhaNoCentavoComoOCabecalho) {
  const ModoVida m = ModoVidaCliente(QStringLiteral("C"), QString(), QString(), QString(), QString(), false, false);
  ClienteVida c;
  c.Fantasia = QStringLiteral("ANA");
  c.Limite = 500;
  for (const auto& [figura, centavo] : {std::pair{0.0046, 0.0}, {0.005, 0.01}, {399.9951, 400.0}, {-12.3449, -12.34}}) {
    TClienteEscolhido e;
    PublicaEscolhaVida(c, m, Currency(figura), QString(), e);
    EXPECT_EQ(TextoFiguraVida(Currency(figura)), TextoFiguraVida(e.CreditoDisponivel)) << figura;
    EXPECT_EQ(e.CreditoDisponivel, Currency(centavo)) << figura;
    EXPECT_EQ(e.SaldoDisponivel, Currency(centavo)) << figura;
    EXPECT_EQ(e.LimiteCredito, Currency(500));
  }
}

TEST_F(VidaClienteTest, EscolhaComSegundoEnterEFigurasDoCabecalho) {
  semFundosPerdidos();
  RoteiroDialogos r;
  const TClienteEscolhido e = vida(r, QStringLiteral("ANA"), [](TVidaCliente* t) {
    EXPECT_FALSE(t->ContaMostrada());
    enterVida(t->DbgCliente);  // the first Enter shows the account
    EXPECT_TRUE(t->ContaMostrada());
    // 100 (later) + 50 (today) + 30 (31 days: 30 + 0,60 + 0,93) + 20 (later).
    EXPECT_EQ(t->Saldo->text(), "200,00 ");
    EXPECT_EQ(t->SaldoCorrigidoLb->text(), "201,53 ");
    EXPECT_EQ(t->EdMulta->text(), "2");
    enterVida(t->DbgCliente);  // the second chooses
  });
  EXPECT_EQ(e.Nome, "ANA MARIA");
  EXPECT_EQ(e.IdCliente, "10");
  EXPECT_TRUE(e.IdClientePotencial.isEmpty());
  EXPECT_EQ(e.Codigo, "0000000123");
  EXPECT_EQ(e.Vendedor, "PEDRO");
  EXPECT_EQ(e.Preco, "B");
  EXPECT_EQ(e.Vencimento, "05");
  EXPECT_EQ(e.Apelido, "ANINHA");
  EXPECT_EQ(e.FormaPagamento, "BOLETO");
  EXPECT_EQ(e.Liberado, "T");
}

// The header's activity field: the activity in a shop, the health plan in the
// dental clinic.
TEST_F(VidaClienteTest, AtividadeOuPlanoDeSaudeNoCabecalho) {
  p_.executa("update cliente set planosaude='SAUDE MAIS' where fantasia='ANA MARIA'");
  const QString sistema = SistemaEmExecucao();
  const struct {
    const char* Sistema;
    const char* Rotulo;
    const char* Valor;
  } casos[] = {{"Loja", " Atividade", "VAREJO"}, {"Dental Kelvor", " Plano Saúde:", "SAUDE MAIS"}};
  for (const auto& c : casos) {
    DefineSistemaEmExecucao(QString::fromUtf8(c.Sistema));
    RoteiroDialogos r;
    vida(r, QStringLiteral("ANA MARIA"), [&c](TVidaCliente* t) {
      EXPECT_EQ(t->LbAtividade->text(), QString::fromUtf8(c.Rotulo)) << c.Sistema;
      EXPECT_EQ(t->DbAtividade->text(), QString::fromUtf8(c.Valor)) << c.Sistema;
      escVida(t->DbgCliente);
    });
  }
  DefineSistemaEmExecucao(sistema);
}

TEST_F(VidaClienteTest, CarenciaDeJurosNoCabecalho) {
  // 3 days late with 5 grace days: not charged; 5 days late: charged for 5.
  p_.executa("update cliente set diasjuros=5,multa=10,juros=1 where fantasia in ('BETO BAR','GUGA')");
  p_.executa("insert into recpag (cliente,tipo,datavencimento,valorprevisto) values "
             "('BETO BAR',2,'2026-06-12',100),('GUGA',2,'2026-06-10',100)");
  const struct {
    const char* Nome;
    const char* Corrigido;
    const char* Calculo;
  } casos[] = {{"BETO BAR", "100,00 ", "[100](100)"}, {"GUGA", "115,00 ", "[100](115)"}};
  for (const auto& c : casos) {
    RoteiroDialogos r;
    vida(r, QString::fromLatin1(c.Nome), [&c](TVidaCliente* t) {
      EXPECT_EQ(t->SaldoCorrigidoLb->text(), c.Corrigido) << c.Nome;
      EXPECT_EQ(CalculaCreditoCliente(SessaoDoPrograma().Rede, QString::fromLatin1(c.Nome), QString()), c.Calculo);
      escVida(t->DbgCliente);
    });
  }
}

// A trade name two shops' customers bear (FILIAL's entered first, with its own
// 10 % fine and 1 % a day, no longer active there): the header of LOJA's
// customer, the row listed, is figured by its own terms (the settings' 2 % and
// 0,1 %), as its limit is; it was figured by FILIAL's.
TEST_F(VidaClienteTest, FigurasPelosTermosDoClienteDaLinha) {
  p_.executa("insert into cliente (recno,fantasia,nome,ativo,limitecredito,multa,juros,empresa) values "
             "(20,'DUPLO','DUPLO F','N',500,10,1,'FILIAL'),(21,'DUPLO','DUPLO L','S',300,0,0,'LOJA')");
  p_.executa("insert into recpag (empresa,cliente,tipo,datavencimento,valorprevisto,formapagamento) values "
             "('LOJA','DUPLO',2,'2026-06-10',100,'BOLETO')");
  RoteiroDialogos r;
  vida(r, QStringLiteral("DUPLO"), [](TVidaCliente* t) {
    enterVida(t->DbgCliente);
    EXPECT_EQ(t->DbLimiteCredito->text(), "300,00 ");
    EXPECT_EQ(t->SaldoCorrigidoLb->text(), "102,50 ");
    EXPECT_EQ(t->SaldoDisponivel->text(), "197,50 ");
    escVida(t->DbgCliente);
  });
}

// LOJA's instalment VN-88 of "DUPLO", a trade name FILIAL's customer (entered
// first, other terms) bears too: the document search lists LOJA's customer
// alone, with its record number, and the account entered from that row is
// LOJA's customer's (its limit and terms), not the first of the name.
TEST_F(VidaClienteTest, BuscaPorDocumentoListaOClienteDaEmpresaDaParcela) {
  p_.executa("insert into cliente (recno,fantasia,nome,ativo,limitecredito,multa,juros,empresa) values "
             "(20,'DUPLO','DUPLO F','S',500,10,1,'FILIAL'),(21,'DUPLO','DUPLO L','S',300,0,0,'LOJA')");
  p_.executa("insert into recpag (empresa,documento,cliente,tipo,datavencimento,valorprevisto,formapagamento) values "
             "('LOJA','VN-88','DUPLO',2,'2026-06-10',100,'BOLETO')");
  RoteiroDialogos r;
  vida(r, QStringLiteral("CARLOS"), [](TVidaCliente* t) {
    t->DocumentoFinanceiro->clear();
    digitaVida(t->DocumentoFinanceiro, QStringLiteral("VN-88"));
    enterVida(t->DocumentoFinanceiro);
    EXPECT_EQ(coluna(&t->Cliente, "nome"), QStringList{"DUPLO L"});
    EXPECT_EQ(coluna(&t->Cliente, "recno"), QStringList{"21"});
    enterVida(t->DbgCliente);
    EXPECT_EQ(t->DbLimiteCredito->text(), "300,00 ");
    EXPECT_EQ(t->SaldoCorrigidoLb->text(), "102,50 ");
    escVida(t->DbgCliente);
  });
}

TEST_F(VidaClienteTest, LiberacoesDaEscolha) {
  QStringList liberacoes;
  bool libera = false;
  // Title, right, the text preset for the releaser (none: a holder of the right
  // is let through) and the detail every log of the release writes.
  DefineLiberacaoSupervisor([&](const QString& Titulo, const QString& Direito, const QString& Mensagem, quint8, int,
                                double, const QString& Detalhe) {
    liberacoes << Titulo + u'|' + Direito + u'|' + Mensagem + u'|' + Detalhe;
    return libera;
  });
  const auto escolhe = [&](const QString& Nome, const QString& Contexto = QString()) {
    RoteiroDialogos r;
    TClienteEscolhido e = vida(
        r, Nome,
        [](TVidaCliente* t) {
          enterVida(t->DbgCliente);
          if (t->ClienteEscolhido.Vazio()) escVida(t->DbgCliente);
        },
        QString(), QStringLiteral("NAO"), Contexto);
    return std::make_pair(e, r.textos());
  };
  // A negative limit: refused without a release.
  auto [neg, tn] = escolhe(QStringLiteral("CARLOS"));
  EXPECT_TRUE(neg.Vazio());
  ASSERT_EQ(tn.size(), 1);
  EXPECT_TRUE(tn[0].contains("limite de Crédito Negativo")) << tn[0].toStdString();
  // Lost funds: refused, then granted.
  auto [elza, te] = escolhe(QStringLiteral("ELZA"));
  EXPECT_TRUE(elza.Vazio());
  EXPECT_TRUE(te.value(0).contains("Fundos Perdidos"));
  EXPECT_EQ(liberacoes.value(0),
            "Liberação de Cliente|Supervisor||Liberada Venda / Pedido para o Cliente(a) ELZA Fundos Perdidos !!!");
  libera = true;
  EXPECT_EQ(escolhe(QStringLiteral("ELZA")).first.Nome, "ELZA");
  // Overdue: the customer's own 3 days; then the global days.
  libera = false;
  liberacoes.clear();
  auto [fabio, tf] = escolhe(QStringLiteral("FABIO"));
  EXPECT_TRUE(fabio.Vazio());
  EXPECT_TRUE(tf.value(0).contains("dias Suportavel que é = 3")) << tf.value(0).toStdString();
  EXPECT_EQ(liberacoes.value(0), "Liberação de Cliente|Supervisor||Liberada Venda / Pedido para o Cliente(a) FABIO");
  p_.executa("update cliente set diasbloqueio=0 where fantasia='FABIO'");
  {
    kvtest::GuardaGlobal d(DiasAtrasoBloqueio, 20);
    EXPECT_EQ(escolhe(QStringLiteral("FABIO")).first.Nome, "FABIO");  // 10 days late, 20 tolerated
    kvtest::GuardaGlobal d2(DiasAtrasoBloqueio, 7);
    auto [f2, t2] = escolhe(QStringLiteral("FABIO"));
    EXPECT_TRUE(f2.Vazio());
    EXPECT_TRUE(t2.value(0).contains("dias Suportavel que é = 7"));
  }
  // The limit: only in the listed contexts; refused outright with vidasenhacredito.
  liberacoes.clear();
  EXPECT_EQ(escolhe(QStringLiteral("DANI")).first.Nome, "DANI");
  EXPECT_EQ(escolhe(QStringLiteral("DANI"), QStringLiteral("teste")).first.Nome, "DANI");
  EXPECT_TRUE(liberacoes.isEmpty());
  auto [dani, td] = escolhe(QStringLiteral("DANI"), QStringLiteral("Movimento"));
  EXPECT_TRUE(dani.Vazio());
  EXPECT_TRUE(td.value(0).contains("Limite de crédito estourado"));
  EXPECT_EQ(liberacoes.value(0),
            "Liberação de Limite de crédito|caixaliberalimite||Liberada venda com limite de crédito estourado cliente "
            "DANI");
  libera = true;
  EXPECT_EQ(escolhe(QStringLiteral("DANI"), QStringLiteral("movimento")).first.Liberado, "T");
  {
    kvtest::GuardaGlobal s(vidasenhacredito, true);
    liberacoes.clear();
    EXPECT_TRUE(escolhe(QStringLiteral("DANI"), QStringLiteral("pet")).first.Vazio());
    EXPECT_TRUE(liberacoes.isEmpty());
  }
  // A blocked activity stops the choice.
  auto [guga, tg] = escolhe(QStringLiteral("GUGA"));
  EXPECT_TRUE(guga.Vazio());
  EXPECT_TRUE(tg.value(0).contains("Atividade Bloqueada"));
}

// The choice's checks and the header's figures work in the session they are
// given: they read its shared database (here copies of the tables only its
// connection sees), name its user and ask the releases in the colour given,
// whatever user, company and connection the program holds.
TEST_F(VidaClienteTest, EscolhaSegueASessao) {
  kvtest::ConexaoComCopias outra({"cliente", "recpag"});
  outra.executa("update cliente set fantasia='SO NA SESSAO' where fantasia='ELZA'");
  outra.executa("update recpag set tipo=8,valorprevisto=99 where cliente='FABIO'");
  const QString fabio = p_.valor("select recno from recpag where cliente='FABIO'");
  SessaoPrograma sessao = SessaoDoPrograma();
  sessao.Rede = outra.conexao();
  QList<int> cores;
  DefineLiberacaoSupervisor(
      [&](const QString&, const QString&, const QString&, quint8, int Cor, double, const QString&) {
        cores << Cor;
        return false;
      });
  kvtest::ProgramaAoContrario contrario;
  RoteiroDialogos r;
  EXPECT_TRUE(ExisteClienteVida(sessao, QStringLiteral("SO NA SESSAO")));
  EXPECT_FALSE(ExisteClienteVida(sessao, QStringLiteral("ELZA")));
  EXPECT_EQ(double(SomaMarcasVida(sessao, {fabio})), 99.0);
  ClienteVida c;
  c.Fantasia = QStringLiteral("FABIO");
  const ModoVida m = ModoVidaCliente(QStringLiteral("C"), QString(), QString(), QString(), QString(), false, false);
  TClienteEscolhido e;
  EXPECT_FALSE(LiberaEscolhaVida(sessao, 0x123456, c, m, FigurasVida{}, QStringLiteral("Cliente"),
                                 QStringLiteral("FABIO"), e));
  EXPECT_EQ(cores, QList<int>{0x123456});
  EXPECT_FALSE(AtividadeLiberadaVida(sessao, QStringLiteral("BLOQUEADA")));
  const QStringList textos = r.textos();
  ASSERT_EQ(textos.size(), 2);
  EXPECT_TRUE(textos[0].startsWith(QStringLiteral("CAIXA1 [Cliente] com pendência Financeira em Fundos Perdidos")))
      << textos[0].toStdString();
  EXPECT_TRUE(textos[1].startsWith(QStringLiteral("CAIXA1, este cliente está com Atividade Bloqueada")));
  DefineLiberacaoSupervisor({});
}

// With a customer profile set, a customer of another kind is refused by its
// message wherever the search finds it: on the exact name the centre opens on,
// on Enter in the name box and at the choice; one of the profile opens as usual.
TEST_F(VidaClienteTest, ForaDoPerfilNaAberturaNaBuscaENaEscolha) {
  kvtest::GuardaGlobal perfil{VidaExibirTipoCliente, QStringLiteral("VAREJO")};
  p_.executa("update cliente set tipocli='VAREJO' where fantasia='BETO BAR'");
  const QString recusa = QStringLiteral("CAIXA1, [Nome Fantasia] fora do perfil da configuração !!!");
  struct Caso {
    const char* nome;
    const char* abertura;
    std::function<void(TVidaCliente*)> passos;
    QStringList textos;
    bool conta;
    const char* escolhido;
  };
  const QList<Caso> casos = {
      {"aberta no nome exato", "ANA MARIA", [](TVidaCliente*) {}, {recusa}, false, ""},
      {"do perfil", "BETO BAR", [](TVidaCliente*) {}, {}, true, ""},
      {"Enter na caixa do nome", "",
       [](TVidaCliente* t) {
         t->NomePesquisaCliente->setFocus();
         digitaVida(t->NomePesquisaCliente, QStringLiteral("ANA M"));
         enterVida(t->NomePesquisaCliente);
       },
       {recusa}, false, ""},
      {"escolha na lista", "MARIA", [](TVidaCliente* t) { enterVida(t->DbgCliente); }, {recusa}, false, ""},
      {"escolha do perfil", "BETO BAR", [](TVidaCliente* t) { enterVida(t->DbgCliente); }, {}, true, "BETO BAR"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    RoteiroDialogos r;
    bool conta = false;
    const TClienteEscolhido e = vida(r, QString::fromUtf8(c.abertura), [&](TVidaCliente* t) {
      c.passos(t);
      conta = t->ContaMostrada();
      if (t->ClienteEscolhido.Vazio()) escVida(t->DbgCliente);
    });
    EXPECT_EQ(r.textos(), c.textos);
    EXPECT_EQ(conta, c.conta);
    EXPECT_EQ(e.Nome, QString::fromUtf8(c.escolhido));
  }
}

TEST_F(VidaClienteTest, NaoEncontradoComESemODireitoEAnimal) {
  RoteiroDialogos r;
  // Without AeiIncluirCliente: told, nothing chosen.
  vida(r, QStringLiteral("CARLOS"), [](TVidaCliente* t) {
    t->NomePesquisaCliente->setText(QStringLiteral("NINGUEM"));
    t->SigaClienteClick();
    EXPECT_TRUE(t->ClienteEscolhido.Vazio());
    escVida(t->NomePesquisaCliente);
  });
  EXPECT_TRUE(r.textos().value(0).endsWith("[NINGUEM] não Encontrado !!!"));
  // With it, the question; "NAO" leaves nothing chosen.
  kvtest::DireitosDoLogado() << QStringLiteral("aeiincluircliente");
  RoteiroDialogos r2;
  r2.responde(QStringLiteral("NAO"));
  vida(r2, QStringLiteral("CARLOS"), [](TVidaCliente* t) {
    t->NomePesquisaCliente->setText(QStringLiteral("NINGUEM"));
    t->SigaClienteClick();
    EXPECT_TRUE(t->ClienteEscolhido.Vazio());
    escVida(t->NomePesquisaCliente);
  });
  EXPECT_TRUE(r2.textos().value(0).endsWith("Deseja Cadastra-lo ?"));
  // On the animal tab the chosen pet's name comes back.
  semFundosPerdidos();
  p_.executa("insert into petanimal (id_cliente,nome) values ('10','REX')");
  RoteiroDialogos r3;
  const TClienteEscolhido e = vida(r3, QStringLiteral("ANA MARIA"), [](TVidaCliente* t) {
    teclaVida(t->DbgCliente, Qt::Key_7, QStringLiteral("7"), Qt::AltModifier);
    EXPECT_EQ(t->Page->currentWidget(), t->PgAnimal);
    EXPECT_EQ(t->focusWidget(), t->DbgPetAnimal);  // the screen's key, not the tab's mnemonic
    EXPECT_EQ(t->PetAnimal.RecordCount(), 1);
    capturaVida(t, QStringLiteral("vida-aba7"));
    enterVida(t->DbgCliente);
  });
  EXPECT_EQ(e.Nome, "ANA MARIA");
  EXPECT_EQ(e.Animal, "REX");
}

// An independent check: the open balance, corrected total (each receivable's
// corrected value at the cent, as the accounts list shows it) and available
// credit of 50 generated customers, worked out by one SQL statement from
// recpag, equal the header's figures.
TEST_F(VidaClienteTest, FigurasDe50ClientesConferemComOBanco) {
  p_.executa("insert into cliente (fantasia,nome,ativo,limitecredito,multa,juros,diasjuros) "
             "select concat('GERADO ',seq),'G','S',if(seq%3=0,seq*10,0),if(seq%4=0,5,0),if(seq%5=0,0.5,0),"
             "if(seq%6=0,4,0) from seq_1_to_50");
  p_.executa("insert into recpag (cliente,tipo,datavencimento,valorprevisto,formapagamento) "
             "select concat('GERADO ',1+seq%50),if(seq%7=0,8,2),'2026-06-15' - interval (cast(seq*37%61 as signed)-20) day,"
             "round(5+(seq*7919)%500/3,2),'BOLETO' from seq_1_to_400");
  const QStringList esperado = p_.linhas(
      "select c.fantasia,round(sum(r.valorprevisto),2),sum(round(cast(case when datediff('2026-06-15',r.datavencimento)>0 "
      "and (c.diasjuros=0 or datediff('2026-06-15',r.datavencimento)>=c.diasjuros) then r.valorprevisto+"
      "r.valorprevisto*if(c.multa>0,c.multa,2)/100+datediff('2026-06-15',r.datavencimento)*r.valorprevisto*"
      "if(c.juros>0,c.juros,0.1)/100 else r.valorprevisto end as decimal(30,8)),2)),c.limitecredito from cliente c join recpag r on "
      "r.cliente=c.fantasia and r.tipo in (2,8) where c.fantasia like 'GERADO %' group by c.fantasia,c.limitecredito "
      "order by c.fantasia");
  ASSERT_EQ(esperado.size(), 50);
  for (const QString& linha : esperado) {
    const QStringList v = linha.split(u'|');
    ASSERT_GE(v.size(), 4) << linha.toStdString();
    const double limite = v[3].toDouble();
    const FigurasVida f = AnalisaCreditoVida(SessaoDoPrograma().Rede, v[0], QString(), limite);
    EXPECT_NEAR(double(f.Aberto), v[1].toDouble(), 0.005) << v[0].toStdString();
    EXPECT_NEAR(double(f.Corrigido), v[2].toDouble(), 0.005) << v[0].toStdString();
    EXPECT_NEAR(double(f.SaldoCredito), limite - v[2].toDouble(), 0.005) << v[0].toStdString();
    EXPECT_EQ(f.Vermelho, limite > 0 && limite < v[1].toDouble()) << v[0].toStdString();
  }
}

// The invoices printed while it lives, each as its template's name and the
// text of its PDF read back.
struct FaturasImpressas {
  QStringList Textos;
  FaturasImpressas() {
    DefineJanelaRelatorioFast([this](TRLReport& r, const kv::rel::Paginas& p) {
      QTemporaryDir pasta;
      const QString pdf = pasta.filePath(QStringLiteral("fatura.pdf"));
      EXPECT_TRUE(kv::rel::GravaPdf(p, pdf));
      Textos << r.Name + u'\n' + kvtest::ImpressoraPdf::texto(pdf);
    });
  }
  ~FaturasImpressas() { DefineJanelaRelatorioFast({}); }
  FaturasImpressas(const FaturasImpressas&) = delete;
  FaturasImpressas& operator=(const FaturasImpressas&) = delete;
};

// Marks the account's instalments of these documents with the space bar.
void marcaParcelasVida(TVidaCliente* t, std::initializer_list<const char*> Docs) {
  for (const char* d : Docs) {
    ASSERT_TRUE(t->RecPag.Locate(QStringLiteral("documento"), QString::fromLatin1(d))) << d;
    teclaVida(t->DbgDebitos, Qt::Key_Space, QStringLiteral(" "));
  }
}

}  // namespace

// The statement (Alt+T): refused before an account is shown and for a customer
// without debts; for FABIO, ten days late under his own fine and interest, the
// charged value reaches the text viewer with the statement's title and printer.
TEST_F(VidaClienteTest, ExtratoPorAltTComMultaEJurosDoCliente) {
  kvtest::DireitosDoLogado() = {"vidaverfinanceiro", "vidagerarextrato"};
  p_.executa("update cliente set multa=2,juros=1,limitecredito=500 where fantasia='FABIO'");
  p_.executa("update recpag set datadocumento='2026-05-20' where cliente='FABIO'");
  p_.executa("delete from configtablet");
  p_.executa("insert into configtablet (VidaExtratoPapel) values ('EXTRATO')");
  kvtest::GuardaGlobal nome(NomeEmpresa, QStringLiteral("LOJA DO TESTE"));
  struct Impresso {
    QStringList Linhas;
    QString Alinhamento, Titulo, Impressora, Modelo;
  };
  QList<Impresso> impressos;
  DefineAberturaTextoViewer([&impressos](const QStringList* memo, const QString&, const QString& alinhamento,
                                         const QString& titulo, const QString& impressora, const QString& modelo,
                                         const QString&, const QString&) {
    impressos << Impresso{*memo, alinhamento, titulo, impressora, modelo};
  });
  struct LimpaViewer {
    ~LimpaViewer() { DefineAberturaTextoViewer({}); }
  } limpa;
  RoteiroDialogos r;
  vida(r, QStringLiteral("FABIO"), [](TVidaCliente* t) {
    ASSERT_TRUE(t->ContaMostrada());
    ASSERT_TRUE(t->ImExtrato->isEnabled());
    teclaVida(t->DbgDebitos, Qt::Key_T, QStringLiteral("t"), Qt::AltModifier);
    escVida(t->DbgDebitos);
  });
  ASSERT_EQ(impressos.size(), 1);
  const Impresso& i = impressos[0];
  EXPECT_EQ(i.Alinhamento, "C");
  EXPECT_EQ(i.Titulo, "Extrato financeiro de FABIO");
  EXPECT_EQ(i.Impressora, "EXTRATO");
  EXPECT_EQ(i.Modelo, "Vida");
  EXPECT_TRUE(i.Linhas.contains(QStringLiteral("  VN-5-F01            20/05/26 05/06/26    11,20")))
      << i.Linhas.join(u'\n').toStdString();
  EXPECT_TRUE(i.Linhas.contains(QStringLiteral("  Saldo Devedor...............:      11,20")));
  EXPECT_TRUE(i.Linhas.contains(QStringLiteral("  Limite de Credito...........:     500,00")));
  EXPECT_TRUE(i.Linhas.contains(QStringLiteral("  Periodo:20/05/2026    a    20/05/2026")));
  EXPECT_TRUE(r.textos().isEmpty()) << r.textos().join(u'|').toStdString();

  // The refusals: nothing printed.
  impressos.clear();
  RoteiroDialogos r2;
  vida(r2, QStringLiteral("MARIA"), [](TVidaCliente* t) {
    ASSERT_FALSE(t->ContaMostrada());
    teclaVida(t->DbgCliente, Qt::Key_T, QStringLiteral("t"), Qt::AltModifier);
    escVida(t->DbgCliente);
  });
  vida(r2, QStringLiteral("BETO BAR"), [](TVidaCliente* t) {
    ASSERT_TRUE(t->ContaMostrada());
    t->ImExtrato->click();
    escVida(t->DbgCliente);
  });
  EXPECT_TRUE(impressos.isEmpty());
  const QStringList textos = r2.textos();
  ASSERT_EQ(textos.size(), 2) << textos.join(u'|').toStdString();
  EXPECT_TRUE(textos[0].contains(", defina Primeiro o [")) << textos[0].toStdString();
  EXPECT_TRUE(textos[1].contains(", não existem débitos para este [")) << textos[1].toStdString();
}

// The purchase history (Alt+R): the period panel opens on the month so far,
// Enter moves to the end and runs the report into the preview; a wrong date is
// told and the panel stays.
TEST_F(VidaClienteTest, HistoricoDeComprasPorAltRNaPrevia) {
  kvtest::DireitosDoLogado() = {"vidaverfinanceiro", "vidagerarrelatorio"};
  p_.executa("delete from venda");
  p_.executa("delete from vendadet");
  p_.executa("insert into venda (empresa,numero,nf,cliente,tipo,data,total) values "
             "('LOJA','VN-1','','ANA MARIA',1,'2026-06-10',150),('LOJA','VN-8','','ANA MARIA',1,'2026-05-10',80)");
  p_.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,desconto,acrescimo) values "
             "('LOJA','VN-1','P1','BLUSA AZUL',1,150,150,0,0)");
  PreviasVida previa;
  QStringList& previas = previa.Textos;
  RoteiroDialogos r;
  vida(r, QStringLiteral("ANA MARIA"), [](TVidaCliente* t) {
    ASSERT_TRUE(t->ContaMostrada());
    teclaVida(t->DbgDebitos, Qt::Key_R, QStringLiteral("r"), Qt::AltModifier);
    ASSERT_TRUE(t->PnRelatorio->isVisibleTo(t));
    EXPECT_EQ(t->InicioRelato->text(), "01/06/2026");
    EXPECT_EQ(t->FimRelato->text(), "15/06/2026");
    EXPECT_EQ(QApplication::focusWidget(), t->InicioRelato);
    // A wrong start date: told, nothing run, the panel stays.
    t->InicioRelato->setText(QStringLiteral("31/02/2026"));
    enterVida(t->InicioRelato);
    enterVida(t->FimRelato);
    EXPECT_TRUE(t->PnRelatorio->isVisibleTo(t));
    t->InicioRelato->setText(QStringLiteral("01/06/2026"));
    enterVida(t->InicioRelato);
    EXPECT_EQ(QApplication::focusWidget(), t->FimRelato);
    enterVida(t->FimRelato);
    EXPECT_FALSE(t->PnRelatorio->isVisibleTo(t));
    escVida(t->DbgCliente);
  });
  ASSERT_EQ(previas.size(), 1);
  for (const char* s : {"Histórico de Compras do Cliente", "VN-1", "BLUSA AZUL", "150,00",
                        "(Cliente=ANA MARIA)(Venda)(O.S.)(Ped.Cli.)(Data>=01/06/2026)(Data<=15/06/2026)"})
    EXPECT_TRUE(previas[0].contains(QString::fromUtf8(s))) << s << "\n" << previas[0].toStdString();
  EXPECT_FALSE(previas[0].contains(QStringLiteral("VN-8")));
  ASSERT_EQ(r.textos().size(), 1) << r.textos().join(u'|').toStdString();
  EXPECT_TRUE(r.textos()[0].contains("Início do Relatório")) << r.textos()[0].toStdString();
}

// The report's start is read as typed: a two-digit year ("01/06/26" in the field
// of four) is 2026, the day's first place left blank that day; a blank inside
// the day ("5 /06/2026") is told and nothing run, where it ran from the 5th.
TEST_F(VidaClienteTest, PeriodoDoHistoricoLidoComoDigitado) {
  kvtest::DireitosDoLogado() = {"vidaverfinanceiro", "vidagerarrelatorio"};
  PreviasVida previa;
  QStringList& previas = previa.Textos;
  const struct {
    int Cursor;           // where the day is typed in the emptied field
    const char* Digitos;  // the day, then from the month on
    const char* Mostra;   // the field as shown
    const char* Desde;   // the report's start, none when refused
  } casos[] = {
      {0, "01|0626", "01/06/26  ", "(Data>=01/06/2026)"},
      {1, "5|062026", " 5/06/2026", "(Data>=05/06/2026)"},
      {0, "5|062026", "5 /06/2026", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Mostra);
    previas.clear();
    RoteiroDialogos r;
    vida(r, QStringLiteral("ANA MARIA"), [&](TVidaCliente* t) {
      ASSERT_TRUE(t->ContaMostrada());
      teclaVida(t->DbgDebitos, Qt::Key_R, QStringLiteral("r"), Qt::AltModifier);
      ASSERT_TRUE(t->PnRelatorio->isVisibleTo(t));
      kvtest::digitaDataNoCampo(t->InicioRelato, c.Cursor, QString::fromLatin1(c.Digitos));
      EXPECT_EQ(t->InicioRelato->displayText(), QString::fromLatin1(c.Mostra));
      enterVida(t->InicioRelato);
      enterVida(t->FimRelato);
      EXPECT_EQ(t->PnRelatorio->isVisibleTo(t), c.Desde == nullptr);
      if (t->PnRelatorio->isVisibleTo(t)) escVida(t->InicioRelato);
      escVida(t->DbgCliente);
    });
    if (!c.Desde) {
      EXPECT_TRUE(previas.isEmpty());
      ASSERT_EQ(r.textos().size(), 1) << r.textos().join(u'|').toStdString();
      EXPECT_TRUE(r.textos()[0].contains("Início do Relatório")) << r.textos()[0].toStdString();
      continue;
    }
    EXPECT_TRUE(r.textos().isEmpty()) << r.textos().join(u'|').toStdString();
    ASSERT_EQ(previas.size(), 1);
    EXPECT_TRUE(previas[0].contains(QString::fromLatin1(c.Desde) + QStringLiteral("(Data<=15/06/2026)")))
        << previas[0].toStdString();
  }
}

// The invoice of the marked instalments: refused without marks; with two marks
// each once with its value in words and the total; its scratch table dropped,
// also when the print fails.
TEST_F(VidaClienteTest, FaturaDasParcelasMarcadas) {
  // Another shop's ANA MARIA, entered first (inactive there): the invoice of
  // LOJA's instalments bills LOJA's customer.
  p_.executa("update cliente set recno=recno+1000");
  p_.executa("update cliente set empresa='LOJA' where fantasia='ANA MARIA'");
  p_.executa("insert into cliente (recno,fantasia,nome,ativo,empresa) values (1,'ANA MARIA','ANA DE FORA','N','OUTRA')");
  semFundosPerdidos();
  kvtest::GuardaGlobal singular(MoedaSingular, QStringLiteral("REAL")), plural(MoedaPlural, QStringLiteral("REAIS"));
  QStringList textos, tabelas;
  bool falha = false;
  struct Limpa {
    ~Limpa() { DefineJanelaRelatorioFast({}); }
  } limpa;
  DefineJanelaRelatorioFast([&](TRLReport& r, const kv::rel::Paginas& p) {
    tabelas << DbFrp->Zq(1)->SQL.Text().section(u' ', 3, 3);
    if (falha) throw std::runtime_error("impressora sem papel");
    // As printed: a sound PDF read back.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("fatura.pdf"));
    EXPECT_TRUE(kv::rel::GravaPdf(p, pdf));
    textos << r.Name + u'\n' + kvtest::ImpressoraPdf::texto(pdf);
  });
  const auto existe = [](const QString& t) {
    return PegaValorSql(QStringLiteral("select count(*) from information_schema.tables where table_schema=database() "
                                       "and table_name='") + t + u'\'', &KvDb->Rede);
  };
  RoteiroDialogos r;
  r.responde("OK");
  vida(r, QStringLiteral("ANA MARIA"), [&](TVidaCliente* t) {
    ASSERT_TRUE(t->ContaMostrada());
    kvtest::clica(t->ImFatura);
    EXPECT_TRUE(textos.isEmpty());
    for (const char* d : {"VN-1-F01", "VN-77-F01"}) {
      ASSERT_TRUE(t->RecPag.Locate(QStringLiteral("documento"), QString::fromLatin1(d)));
      teclaVida(t->DbgDebitos, Qt::Key_Space, QStringLiteral(" "));
    }
    ASSERT_EQ(t->ParcelasMarcadas().size(), 2);
    kvtest::clica(t->ImFatura);
    falha = true;
    kvtest::clica(t->ImFatura);
    escVida(t->DbgCliente);
  });
  ASSERT_EQ(r.textos().size(), 1);
  EXPECT_EQ(r.textos()[0], QStringLiteral("CAIXA1, selecione primeiro os lançamentos a serem impressos !!!"));
  ASSERT_EQ(textos.size(), 1);
  ASSERT_EQ(tabelas.size(), 2);
  for (const char* s : {"FATURA", "ANA MARIA SILVA", "VN-1-F01", "15/07/2026", "100,00", "CEM REAIS", "VN-77-F01",
                        "TRINTA REAIS", "130,00"})
    EXPECT_TRUE(textos[0].contains(QString::fromUtf8(s))) << s << "\n" << textos[0].toStdString();
  EXPECT_FALSE(textos[0].contains(QStringLiteral("VN-1-F02")));
  EXPECT_FALSE(textos[0].contains(QStringLiteral("ANA DE FORA")));
  EXPECT_EQ(textos[0].count(QStringLiteral("CEM REAIS")), 1);
  for (const QString& t : tabelas) EXPECT_EQ(existe(t), "0") << t.toStdString();
}

// The invoice bills only what is still owed: marked instalments another
// workstation settled in full or in part after they were marked are left out
// and named to the user; one it extended is billed at its new value. With
// nothing left open no invoice prints.
TEST_F(VidaClienteTest, FaturaDeixaForaParcelaBaixadaEmOutraEstacao) {
  semFundosPerdidos();
  kvtest::GuardaGlobal singular(MoedaSingular, QStringLiteral("REAL")), plural(MoedaPlural, QStringLiteral("REAIS"));
  kvtest::DuasEstacoes e(p_.amb);
  FaturasImpressas faturas;
  const QStringList& textos = faturas.Textos;
  const auto marca = marcaParcelasVida;
  RoteiroDialogos r;
  r.responde("OK");
  vida(r, QStringLiteral("ANA MARIA"), [&](TVidaCliente* t) {
    ASSERT_TRUE(t->ContaMostrada());
    marca(t, {"VN-1-F01", "VN-77-F01", "VN-1-F02"});
    ASSERT_EQ(t->ParcelasMarcadas().size(), 3);
    // Workstation "12": VN-1-F01 paid in full, VN-77-F01 paid 20 of its 30
    // (the rest a new open instalment), VN-1-F02 extended to 55,00.
    e.B.executa("update recpag set tipo=4,valorreal=100,datapagamento='2026-06-15' where documento='VN-1-F01'");
    e.B.executa("update recpag set tipo=4,valorreal=20,datapagamento='2026-06-15' where documento='VN-77-F01'");
    e.B.executa("insert into recpag (empresa,documento,cliente,tipo,datavencimento,valorprevisto,formapagamento) "
                "values ('LOJA','VN-77-F01D','ANA MARIA',2,'2026-07-15',10,'BOLETO')");
    e.B.executa("update recpag set valorprevisto=55,datavencimento='2026-08-15' where documento='VN-1-F02'");
    kvtest::clica(t->ImFatura);
    // Nothing left open among the marks: no invoice.
    RemoveMarca(QStringLiteral("e"));
    marca(t, {"VN-2-F01"});
    e.B.executa("update recpag set tipo=4,valorreal=20,datapagamento='2026-06-15' where documento='VN-2-F01'");
    kvtest::clica(t->ImFatura);
    escVida(t->DbgCliente);
  });
  ASSERT_EQ(textos.size(), 1);
  for (const char* s : {"VN-1-F02", "15/08/2026", "55,00", "CINQUENTA E CINCO REAIS"})
    EXPECT_TRUE(textos[0].contains(QString::fromUtf8(s))) << s << "\n" << textos[0].toStdString();
  for (const char* s : {"VN-1-F01", "CEM REAIS", "VN-77-F01", "TRINTA REAIS", "DEZ REAIS"})
    EXPECT_FALSE(textos[0].contains(QString::fromUtf8(s))) << s << "\n" << textos[0].toStdString();
  EXPECT_EQ(r.textos(), (QStringList{QStringLiteral("CAIXA1, a(s) parcela(s) [VN-1-F01], [VN-77-F01] não está(ão) "
                                                    "mais em aberto (baixada(s) em outra estação) e fica(m) fora da "
                                                    "fatura !!!"),
                                     QStringLiteral("CAIXA1, a(s) parcela(s) [VN-2-F01] não está(ão) mais em aberto "
                                                    "(baixada(s) em outra estação) e fica(m) fora da fatura !!!"),
                                     QStringLiteral("Não foi encontrado registro para gerar fatura !!!")}))
      << r.textos().join(u'|').toStdString();
}

// The invoice bills only this customer's debts: a marked instalment another
// workstation passed to another customer after it was marked is left out and
// named to the user; one whose customer it wrote in another case is still the
// same customer's (as the account's list matches the name) and is billed.
TEST_F(VidaClienteTest, FaturaDeixaForaParcelaPassadaAOutroClienteEmOutraEstacao) {
  semFundosPerdidos();
  kvtest::GuardaGlobal singular(MoedaSingular, QStringLiteral("REAL")), plural(MoedaPlural, QStringLiteral("REAIS"));
  kvtest::DuasEstacoes e(p_.amb);
  FaturasImpressas faturas;
  const QStringList& textos = faturas.Textos;
  RoteiroDialogos r;
  r.responde("OK");
  vida(r, QStringLiteral("ANA MARIA"), [&](TVidaCliente* t) {
    ASSERT_TRUE(t->ContaMostrada());
    marcaParcelasVida(t, {"VN-1-F01", "VN-77-F01", "VN-1-F02"});
    ASSERT_EQ(t->ParcelasMarcadas().size(), 3);
    // Workstation "12": VN-1-F01 passed to CARLOS, VN-77-F01 written back in
    // lower case.
    e.B.executa("update recpag set cliente='CARLOS' where documento='VN-1-F01'");
    e.B.executa("update recpag set cliente='ana maria' where documento='VN-77-F01'");
    kvtest::clica(t->ImFatura);
    escVida(t->DbgCliente);
  });
  ASSERT_EQ(textos.size(), 1);
  for (const char* s : {"VN-77-F01", "TRINTA REAIS", "VN-1-F02", "CINQUENTA REAIS"})
    EXPECT_TRUE(textos[0].contains(QString::fromUtf8(s))) << s << "\n" << textos[0].toStdString();
  for (const char* s : {"VN-1-F01", "CEM REAIS"})
    EXPECT_FALSE(textos[0].contains(QString::fromUtf8(s))) << s << "\n" << textos[0].toStdString();
  EXPECT_EQ(r.textos(), (QStringList{QStringLiteral("CAIXA1, a(s) parcela(s) [VN-1-F01] não é(são) mais do cliente "
                                                    "[ANA MARIA] (alterada(s) em outra estação) e fica(m) fora da "
                                                    "fatura !!!")}))
      << r.textos().join(u'|').toStdString();
}

// The instalment book with the customer's barcode, reached by Alt+E: the panel
// takes the current instalment's sale and the server date; a date without
// instalments is refused and the panel stays; with a mark, sale VN-12 of
// 01/06 prints its two coupons (not VN-123-F01) on the chosen printer, which
// is given back after; the printed flags and marks are cleared. The PDF is
// sound, reads back, and its bars decode to the customer's code (LOJA's
// customer's, where another shop's ANA MARIA was entered first).
TEST_F(VidaClienteTest, CarneComCodigoDeBarrasDoCliente) {
  kvtest::DireitosDoLogado() = {"vidaverfinanceiro", "vidagerarcarne"};
  p_.executa("update cliente set recno=recno+1000");
  p_.executa("update cliente set empresa='LOJA' where fantasia='ANA MARIA'");
  p_.executa("insert into cliente (recno,fantasia,nome,codigo,ativo,empresa) values "
             "(1,'ANA MARIA','ANA DE FORA','0000000999','N','OUTRA')");
  p_.executa("delete from recpag");
  p_.executa("insert into recpag (empresa,documento,cliente,tipo,datadocumento,datavencimento,valorprevisto,anexado) "
             "values ('LOJA','VN-12-F01','ANA MARIA',2,'2026-06-01','2026-07-01',100,''),"
             "('LOJA','VN-12-F02','ANA MARIA',2,'2026-06-01','2026-08-01',150,''),"
             "('LOJA','VN-123-F01','ANA MARIA',2,'2026-06-01','2026-07-01',30,'')");
  kvtest::ImpressoraPdf alvo;
  kv::impressao::DefineAlvos({{QStringLiteral("ARQUIVO PDF"), kv::impressao::TipoImpressora::Arquivo,
                               alvo.pasta() + QStringLiteral("/a.pdf")},
                              {QStringLiteral("OUTRA PDF"), kv::impressao::TipoImpressora::Arquivo,
                               alvo.pasta() + QStringLiteral("/b.pdf")}});
  kv::impressao::DefineIndiceAtual(0);
  QString texto, barras;
  int impressora = -1;
  struct Limpa {
    ~Limpa() { DefineJanelaRelatorioFast({}); }
  } limpa;
  DefineJanelaRelatorioFast([&](TRLReport&, const kv::rel::Paginas& p) {
    impressora = kv::impressao::IndiceAtual();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("carne.pdf"));
    ASSERT_TRUE(kv::rel::GravaPdf(p, pdf));
    texto = kvtest::ImpressoraPdf::texto(pdf);
    QProcess r;
    r.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), pdf, pasta.filePath(QStringLiteral("carne"))});
    r.waitForFinished(60000);
    const QString png = QDir(pasta.path()).entryList({QStringLiteral("carne*.png")}).value(0);
    QProcess z;
    z.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), pasta.filePath(png)});
    z.waitForFinished(60000);
    barras = QString::fromUtf8(z.readAllStandardOutput());
  });
  RoteiroDialogos r;
  r.responde("OK");
  vida(r, QStringLiteral("ANA MARIA"), [&](TVidaCliente* t) {
    ASSERT_TRUE(t->ContaMostrada());
    ASSERT_TRUE(t->RecPag.Locate(QStringLiteral("documento"), QStringLiteral("VN-12-F01")));
    teclaVida(t->DbgDebitos, Qt::Key_Space, QStringLiteral(" "));
    ASSERT_EQ(t->ParcelasMarcadas().size(), 1);
    teclaVida(t->DbgDebitos, Qt::Key_E, QStringLiteral("e"), Qt::AltModifier);
    ASSERT_TRUE(t->PnTipoCarne->isVisible());
    EXPECT_EQ(t->CarneVenda->text(), QStringLiteral("VN-12"));
    EXPECT_EQ(t->CarneEmissao->text(), QStringLiteral("15/06/2026"));
    EXPECT_EQ(QApplication::focusWidget(), t->CbTipoCarne);
    t->CbTipoCarne->setCurrentIndex(t->CbTipoCarne->findText(QStringLiteral("Carnê completo com código de barras do cliente")));
    EXPECT_TRUE(t->NomeImpressora->isVisible());
    enterVida(t->NomeImpressora);
    EXPECT_TRUE(t->PnTipoCarne->isVisible());
    EXPECT_TRUE(texto.isEmpty());
    // An emission date typed in part is told, never dropped to print every marked one.
    t->CarneEmissao->setText(QStringLiteral("  /06/2026"));
    enterVida(t->NomeImpressora);
    EXPECT_TRUE(t->PnTipoCarne->isVisible());
    EXPECT_TRUE(texto.isEmpty());
    // A blank inside the day typed by keys ("1 /06/2026", the month typed after
    // one digit) is told as well, where it printed the carnê of the 1st.
    t->CarneEmissao->setFocus();
    t->CarneEmissao->clear();
    t->CarneEmissao->setCursorPosition(0);
    QTest::keyClicks(t->CarneEmissao, QStringLiteral("1"));
    t->CarneEmissao->setCursorPosition(3);
    QTest::keyClicks(t->CarneEmissao, QStringLiteral("062026"));
    EXPECT_EQ(t->CarneEmissao->displayText(), QStringLiteral("1 /06/2026"));
    enterVida(t->NomeImpressora);
    EXPECT_TRUE(t->PnTipoCarne->isVisible());
    EXPECT_TRUE(texto.isEmpty());
    t->CarneEmissao->setText(QStringLiteral("01/06/2026"));
    t->NomeImpressora->setCurrentRow(1);
    enterVida(t->NomeImpressora);
    EXPECT_FALSE(t->PnTipoCarne->isVisible());
    EXPECT_TRUE(t->ParcelasMarcadas().isEmpty());
    escVida(t->DbgCliente);
  });
  ASSERT_EQ(r.textos().size(), 3);
  EXPECT_EQ(r.textos()[0],
            QStringLiteral("CAIXA1, não existem Pagamentos em aberto com data de Emissão [15/06/2026] para emitir Carnê !!!"));
  EXPECT_EQ(r.textos()[1], QStringLiteral("CAIXA1 a data de Emissão está Incorreta, por favor Verifique."));
  EXPECT_EQ(r.textos()[2], QStringLiteral("CAIXA1 a data de Emissão está Incorreta, por favor Verifique."));
  EXPECT_EQ(impressora, 1);
  EXPECT_EQ(kv::impressao::IndiceAtual(), 0);
  for (const char* s : {"VN-12-F01", "VN-12-F02", "01/07/2026", "01/08/2026", "100,00", "150,00", "ANA MARIA",
                        "Via do Cliente"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("VN-123")));
  // zbar reports equal symbols once: the page's bars all carry the customer's code.
  EXPECT_EQ(barras.trimmed(), QStringLiteral("CODE-39:0000000123"));
  EXPECT_EQ(p_.valor("select count(*) from recpag where anexado='C'"), QStringLiteral("0"));
}

// The barcode book prints the customer of the account shown: another
// company's customer of the trade name, entered first, gave the book his name,
// address and code.
TEST_F(VidaClienteTest, CarneComCodigoDeBarrasDoClienteDaConta) {
  kvtest::DireitosDoLogado() = {"vidaverfinanceiro", "vidagerarcarne"};
  p_.executa("update cliente set recno=50,empresa='LOJA' where recno=1");
  p_.executa("insert into cliente (recno,fantasia,nome,codigo,ativo,empresa) values "
             "(1,'ANA MARIA','ANA DE FORA','0000000999','N','FILIAL')");
  p_.executa("delete from recpag");
  p_.executa("insert into recpag (empresa,documento,cliente,tipo,datadocumento,datavencimento,valorprevisto,anexado) "
             "values ('LOJA','VN-12-F01','ANA MARIA',2,'2026-06-01','2026-07-01',100,'')");
  QStringList clientes;
  struct Limpa {
    ~Limpa() { DefineJanelaRelatorioFast({}); }
  } limpa;
  DefineJanelaRelatorioFast([&](TRLReport&, const kv::rel::Paginas&) {
    TZQuery* c = DbFrp->Zq(2);
    for (c->First(); !c->Eof(); c->Next())
      clientes << c->FieldByName(QStringLiteral("nome"))->AsString() + u'|' +
                      c->FieldByName(QStringLiteral("codigo"))->AsString();
  });
  RoteiroDialogos r;
  vida(r, QStringLiteral("ANA MARIA"), [&](TVidaCliente* t) {
    ASSERT_TRUE(t->ContaMostrada());
    ASSERT_TRUE(t->RecPag.Locate(QStringLiteral("documento"), QStringLiteral("VN-12-F01")));
    teclaVida(t->DbgDebitos, Qt::Key_Space, QStringLiteral(" "));
    teclaVida(t->DbgDebitos, Qt::Key_E, QStringLiteral("e"), Qt::AltModifier);
    ASSERT_TRUE(t->PnTipoCarne->isVisible());
    t->CbTipoCarne->setCurrentIndex(t->CbTipoCarne->findText(QStringLiteral("Carnê completo com código de barras do cliente")));
    t->CarneEmissao->setText(QStringLiteral("01/06/2026"));
    enterVida(t->NomeImpressora);
    EXPECT_FALSE(t->PnTipoCarne->isVisible());
    escVida(t->DbgCliente);
  });
  EXPECT_EQ(clientes, QStringList{"ANA MARIA SILVA|0000000123"}) << r.textos().join(u'\n').toStdString();
}

// The standard pre-printed book (the list's first kind), with a mark: one
// coupon per instalment of the sale with the customer's address and each coupon's daily
// interest over its due month's days (29 in February 2028); on the current
// printer it is previewed.
TEST_F(VidaClienteTest, CarnePadraoComJurosDiario) {
  kvtest::DireitosDoLogado() = {"vidaverfinanceiro", "vidagerarcarne"};
  kvtest::GuardaGlobal juros{JurosMora, 3.0};
  p_.executa("update cliente set endereco='RUA DAS FLORES 10',bairro='CENTRO',cidade='SALVADOR',cep='40000-000' "
             "where fantasia='ANA MARIA'");
  p_.executa("delete from recpag");
  p_.executa("insert into recpag (empresa,documento,cliente,tipo,datadocumento,datavencimento,valorprevisto,anexado) "
             "values ('LOJA','VN-12-F01','ANA MARIA',2,'2026-06-15','2028-02-10',290,''),"
             "('LOJA','VN-12-F02','ANA MARIA',2,'2026-06-15','2028-03-10',310,'')");
  QStringList previas;
  struct LimpaPrevia {
    ~LimpaPrevia() { DefineVisualizacaoRelatorio({}); }
  } limpa;
  int folhas = 0;
  DefineVisualizacaoRelatorio([&](QObject*, TRLReport* r, std::shared_ptr<const kv::rel::Paginas> p) {
    previas << kv::rel::TextoDasPaginas(*p);
    folhas = p->Quantidade();
    EXPECT_EQ(QSizeF(r->PageSetup.LarguraMm(), r->PageSetup.AlturaMm()), QSizeF(215.9, 76.2));
  });
  RoteiroDialogos r;
  vida(r, QStringLiteral("ANA MARIA"), [&](TVidaCliente* t) {
    ASSERT_TRUE(t->ContaMostrada());
    ASSERT_TRUE(t->RecPag.Locate(QStringLiteral("documento"), QStringLiteral("VN-12-F02")));
    teclaVida(t->DbgDebitos, Qt::Key_Space, QStringLiteral(" "));
    kvtest::clica(t->ImCarne);
    ASSERT_TRUE(t->PnTipoCarne->isVisible());
    EXPECT_EQ(t->CbTipoCarne->currentText(), QStringLiteral("Carnê Formulário Pré-Impresso Padrão Kelvor"));
    kvtest::clica(t->SigaImprimeCarne);
    EXPECT_FALSE(t->PnTipoCarne->isVisible());
    escVida(t->DbgCliente);
  });
  ASSERT_EQ(previas.size(), 1);
  EXPECT_EQ(folhas, 2);  // one coupon a sheet
  for (const char* s : {"VN-12-F01", "VN-12-F02", "10/02/2028", "290,00", "RUA DAS FLORES 10", "CENTRO", "40000-000",
                        "0,30000"})
    EXPECT_TRUE(previas[0].contains(QString::fromUtf8(s))) << s << "\n" << previas[0].toStdString();
  // 310 × 3 % over March's 31 days.
  EXPECT_EQ(previas[0].count(QStringLiteral("0,30000")), 4) << previas[0].toStdString();
}

// The complete book with a mark: one framed coupon per instalment of the sale
// on Letter paper, with its captions and the customer's address.
TEST_F(VidaClienteTest, CarneImpressaoCompleta) {
  kvtest::DireitosDoLogado() = {"vidaverfinanceiro", "vidagerarcarne"};
  p_.executa("update cliente set endereco='RUA DAS FLORES 10',bairro='CENTRO',cidade='SALVADOR',cep='40000-000' "
             "where fantasia='ANA MARIA'");
  p_.executa("delete from recpag");
  p_.executa("insert into recpag (empresa,documento,cliente,tipo,datadocumento,datavencimento,valorprevisto,anexado) "
             "values ('LOJA','VN-12-F01','ANA MARIA',2,'2026-06-15','2026-07-10',120,''),"
             "('LOJA','VN-12-F02','ANA MARIA',2,'2026-06-15','2026-08-10',130,'')");
  QString texto;
  QSizeF papel;
  QStringList cortados;
  struct LimpaPrevia {
    ~LimpaPrevia() { DefineVisualizacaoRelatorio({}); }
  } limpa;
  DefineVisualizacaoRelatorio([&](QObject*, TRLReport* r, std::shared_ptr<const kv::rel::Paginas> p) {
    texto = kv::rel::TextoDasPaginas(*p);
    papel = QSizeF(r->PageSetup.LarguraMm(), r->PageSetup.AlturaMm());
    // Every value whole in its box: a due date cut to "1" is no coupon.
    for (const kv::rel::Pagina& pg : p->Lista)
      for (const kv::rel::Item& i : pg.Itens)
        if (i.Tipo == kv::rel::TipoItem::Texto && kv::rel::LarguraTexto(i.FonteTexto, i.Texto) > i.Ret.width() + 0.5)
          cortados << i.Elemento + u'=' + i.Texto;
  });
  RoteiroDialogos r;
  vida(r, QStringLiteral("ANA MARIA"), [&](TVidaCliente* t) {
    ASSERT_TRUE(t->RecPag.Locate(QStringLiteral("documento"), QStringLiteral("VN-12-F01")));
    teclaVida(t->DbgDebitos, Qt::Key_Space, QStringLiteral(" "));
    kvtest::clica(t->ImCarne);
    t->CbTipoCarne->setCurrentIndex(t->CbTipoCarne->findText(QStringLiteral("Carnê Impressão Completa")));
    kvtest::clica(t->SigaImprimeCarne);
    escVida(t->DbgCliente);
  });
  EXPECT_EQ(papel, QSizeF(215.9, 279.4));
  EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u' ').toStdString();
  for (const char* s : {"Vencimento:", "Dias Atraso:", "Valor Corrigido:", "Autenticação Mecânica", "120,00",
                        "130,00", "10/08/2026", "RUA DAS FLORES 10", "40000-000"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
  EXPECT_EQ(texto.count(QStringLiteral("VN-12-F02")), 2) << texto.toStdString();
}

// The configurable book with a mark: three instalments of the sale give two
// pages at the stored default layout, the second with copies 3 and 4 empty;
// the sale's total on every coupon; no printer choice for this kind.
TEST_F(VidaClienteTest, CarneConfiguravelEmDuasPaginas) {
  carneConfiguravel(3);
  std::vector<QStringList> paginas;
  QSizeF papel;
  struct LimpaPrevia {
    ~LimpaPrevia() { DefineVisualizacaoRelatorio({}); }
  } limpa;
  DefineVisualizacaoRelatorio([&](QObject*, TRLReport* r, std::shared_ptr<const kv::rel::Paginas> p) {
    papel = QSizeF(r->PageSetup.LarguraMm(), r->PageSetup.AlturaMm());
    for (int i = 1; i <= p->Quantidade(); ++i)
      paginas.push_back(kv::rel::TextoDasPaginas(p->Faixa(i, i)).split(u'\n', Qt::SkipEmptyParts));
  });
  RoteiroDialogos r;
  vida(r, QStringLiteral("ANA MARIA"), [&](TVidaCliente* t) {
    ASSERT_TRUE(t->RecPag.Locate(QStringLiteral("documento"), QStringLiteral("VN-12-F01")));
    teclaVida(t->DbgDebitos, Qt::Key_Space, QStringLiteral(" "));
    kvtest::clica(t->ImCarne);
    t->CbTipoCarne->setCurrentIndex(t->CbTipoCarne->findText(QStringLiteral("Carnê Formulário Pré-Impresso Configuravel")));
    t->CarneTipoClick();
    EXPECT_FALSE(t->NomeImpressora->isVisible());
    kvtest::clica(t->SigaImprimeCarne);
    escVida(t->DbgCliente);
  });
  EXPECT_EQ(papel, QSizeF(213, 450));
  ASSERT_EQ(paginas.size(), 2u);
  const QString p1 = paginas[0].join(u'\n'), p2 = paginas[1].join(u'\n');
  EXPECT_EQ(p1.count(QStringLiteral("VN-12-F01")), 2) << p1.toStdString();
  EXPECT_EQ(p1.count(QStringLiteral("VN-12-F02")), 2) << p1.toStdString();
  EXPECT_EQ(p1.count(QStringLiteral("450,00")), 4) << p1.toStdString();
  EXPECT_EQ(p2.count(QStringLiteral("VN-12-F03")), 2) << p2.toStdString();
  EXPECT_EQ(p2.count(QStringLiteral("450,00")), 2) << p2.toStdString();
  EXPECT_TRUE(p2.contains(QStringLiteral("10/09/2026")));
}

// Two workstations printing configurable books at once on one shared database
// (cloud mode): another workstation's book written between this one's emptying
// and filling of its pages stays out of this one's book, and this one's print
// leaves the other's pages as they were.
TEST_F(VidaClienteTest, CarneConfiguravelDeDuasEstacoesAoMesmoTempo) {
  carneConfiguravel(2);
  kvtest::DuasEstacoes e(p_.amb);
  SessaoPrograma sb = SessaoDoPrograma();
  sb.Maquina = e.B.Maquina;
  const QString tabelaB = TabelaImpCarne(sb);
  std::vector<QString> paginas;
  struct LimpaPrevia {
    ~LimpaPrevia() { DefineVisualizacaoRelatorio({}); }
  } limpa;
  DefineVisualizacaoRelatorio([&](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas> p) {
    for (int i = 1; i <= p->Quantidade(); ++i) paginas.push_back(kv::rel::TextoDasPaginas(p->Faixa(i, i)));
  });
  RoteiroDialogos r;
  {
    // The other workstation prints its book just before this one writes its pages.
    kvtest::AntesDoComando outraEstacao(
        [](const QString& Sql) { return Sql.startsWith(QLatin1String("insert into impcarne")); },
        [&] {
          e.B.executa("delete from " + tabelaB);
          e.B.executa("insert into " + tabelaB + " (recno,cli1,doc1,cli2,doc2,ven1,val1) values "
                      "(1,'BETO BAR','VN-40-F01','BETO BAR','VN-40-F01','2026-07-20',77)");
        });
    vida(r, QStringLiteral("ANA MARIA"), [&](TVidaCliente* t) {
      ASSERT_TRUE(t->RecPag.Locate(QStringLiteral("documento"), QStringLiteral("VN-12-F01")));
      teclaVida(t->DbgDebitos, Qt::Key_Space, QStringLiteral(" "));
      kvtest::clica(t->ImCarne);
      t->CbTipoCarne->setCurrentIndex(
          t->CbTipoCarne->findText(QStringLiteral("Carnê Formulário Pré-Impresso Configuravel")));
      t->CarneTipoClick();
      kvtest::clica(t->SigaImprimeCarne);
      escVida(t->DbgCliente);
    });
    EXPECT_TRUE(outraEstacao.disparou());
  }
  ASSERT_EQ(paginas.size(), 1u);
  EXPECT_EQ(paginas[0].count(QStringLiteral("VN-12-F01")), 2) << paginas[0].toStdString();
  EXPECT_EQ(paginas[0].count(QStringLiteral("VN-12-F02")), 2) << paginas[0].toStdString();
  EXPECT_FALSE(paginas[0].contains(QStringLiteral("VN-40"))) << paginas[0].toStdString();
  EXPECT_EQ(e.B.linhas("select concat_ws('|',doc1,doc2,cli1) from " + tabelaB),
            QStringList{QStringLiteral("VN-40-F01|VN-40-F01|BETO BAR")});
}

// "Imprimir Contrato" opens the contract window over the account centre, which
// makes way for it and comes back when it closes.
TEST_F(VidaClienteTest, ContratoPeloBotaoDaConta) {
  semFundosPerdidos();
  RoteiroDialogos r;
  vida(r, QStringLiteral("ANA MARIA"), [&r](TVidaCliente* t) {
    ASSERT_TRUE(t->ContaMostrada());
    ASSERT_TRUE(t->ImContrato->isEnabled());
    r.janela(comoJanela<TKelvorContrato>([t](TKelvorContrato* f) {
      EXPECT_EQ(QApplication::activeWindow(), f);
      EXPECT_TRUE(t->isMinimized());
      EXPECT_EQ(f->Cliente.Fantasia, QStringLiteral("ANA MARIA"));
      kvtest::clica(f->BtSaida);
    }));
    kvtest::clica(t->ImContrato);
    EXPECT_FALSE(t->isMinimized());
    EXPECT_TRUE(t->isVisible());
    escVida(t->DbgCliente);
  });
}

// The commercial address typed on the signature page: Enter walks the boxes and,
// on the postal code, writes them to the customer and goes back to the list.
TEST_F(VidaClienteTest, EnderecoComercialGravadoPelaAssinatura) {
  semFundosPerdidos();
  RoteiroDialogos r;
  r.responde(QStringLiteral("OK"));
  vida(r, QStringLiteral("ANA MARIA"), [](TVidaCliente* t) {
    teclaVida(t->DbgCliente, Qt::Key_4, QStringLiteral("4"), Qt::AltModifier);
    ASSERT_EQ(t->Page->currentWidget(), t->PgAssinatura);
    ASSERT_EQ(t->focusWidget(), t->DbEnderecoComercial);
    digitaVida(t->DbEnderecoComercial, QStringLiteral("RUA DA LOJA"));
    enterVida(t->DbEnderecoComercial);
    EXPECT_EQ(t->focusWidget(), t->DbComplementoComercial);
    enterVida(t->DbComplementoComercial);
    digitaVida(t->DbCidadeComercial, QStringLiteral("SALVADOR"));
    enterVida(t->DbCidadeComercial);
    enterVida(t->DbBairroComercial);
    ASSERT_EQ(t->focusWidget(), t->DbCepComercial);
    digitaVida(t->DbCepComercial, QStringLiteral("40000000"));
    enterVida(t->DbCepComercial);
    EXPECT_EQ(t->Page->currentWidget(), t->PgDebitos);
    EXPECT_EQ(t->focusWidget(), t->DbgCliente);
    EXPECT_EQ(t->Cliente.State(), dsBrowse);
    escVida(t->DbgCliente);
  });
  EXPECT_EQ(r.textos().value(0), "CAIXA1, Gravado informação em Cliente !!!");
  EXPECT_EQ(p_.valor("select concat(enderecocomercial,'|',cidadecomercial,'|',cepcomercial) from cliente "
                     "where fantasia='ANA MARIA'"),
            "RUA DA LOJA|SALVADOR|40000000");
}

// The prospect register opened from the account centre serves the choice: its
// stand-by and visit-agenda buttons stay off there.
TEST_F(VidaClienteTest, CadastroDoProspectoSemSeguimento) {
  kvtest::DireitosDoLogado() << QStringLiteral("agendavisitaver");
  RoteiroDialogos r;
  vida(
      r, QStringLiteral("PROSPECTO 1"),
      [&r](TVidaCliente* t) {
        r.janela(comoJanela<TClientePotencial>([](TClientePotencial* c) {
          EXPECT_EQ(QApplication::activeWindow(), c);
          EXPECT_FALSE(c->BtStandBy->isEnabled());
          EXPECT_FALSE(c->BtAgendaVisita->isEnabled());
          kvtest::clica(c->BtSaida);
        }));
        kvtest::clica(t->ImAcessoCompleto);
        escVida(t->NomePesquisaCliente);
      },
      QString(), QStringLiteral("P"));
}

// The customer's stored document: without files, the first missing FTP setting
// is named; a zip holding another member opens nothing; the customer's own zip
// is unpacked and its PDF opened; a local PDF opens at once.
TEST_F(VidaClienteTest, DocumentoGuardadoDoCliente) {
  semFundosPerdidos();
  kvtest::DireitosDoLogado() = {"vidaverfinanceiro", "clientenuvemver"};
  QTemporaryDir programa;
  kvtest::GuardaGlobal pasta(PastaPrograma, programa.path());
  kvtest::GuardaGlobal endereco(FtpEnderecoCliente, QString()), senha(FTPSenhaCliente, QString());
  const QString clipdf = programa.filePath(QStringLiteral("nuvem/clipdf"));
  QDir().mkpath(clipdf);
  const auto escreve = [](const QString& Caminho, const QByteArray& Conteudo) {
    QFile f(Caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Conteudo);
  };
  QStringList abertos;
  kv::teste::defineAbridorSistema([&abertos](const QUrl& u) {
    abertos << QFileInfo(u.toLocalFile()).fileName();
    return true;
  });
  struct Limpa {
    ~Limpa() { kv::teste::defineAbridorSistema({}); }
  } limpa;
  QTemporaryDir fora;
  RoteiroDialogos r;
  r.responde("OK");
  vida(r, QStringLiteral("ANA MARIA"), [&](TVidaCliente* t) {
    ASSERT_TRUE(t->ImUpload->isEnabled());
    kvtest::clica(t->ImUpload);
    EXPECT_TRUE(abertos.isEmpty());
    // Another customer's PDF in the customer's zip.
    escreve(fora.filePath(QStringLiteral("arq7.pdf")), "%PDF-1.4 outro");
    kv::AdicionaAoZip(clipdf + QStringLiteral("/arq10.zip"), {fora.filePath(QStringLiteral("arq7.pdf"))});
    kvtest::clica(t->ImUpload);
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(clipdf + QStringLiteral("/arq7.pdf")));
    // The customer's own.
    QFile::remove(clipdf + QStringLiteral("/arq10.zip"));
    escreve(fora.filePath(QStringLiteral("arq10.pdf")), "%PDF-1.4 ana");
    kv::AdicionaAoZip(clipdf + QStringLiteral("/arq10.zip"), {fora.filePath(QStringLiteral("arq10.pdf"))});
    kvtest::clica(t->ImUpload);
    EXPECT_EQ(abertos, QStringList{"arq10.pdf"});
    // Now the PDF is there: opened without the zip.
    QFile::remove(clipdf + QStringLiteral("/arq10.zip"));
    kvtest::clica(t->ImUpload);
    EXPECT_EQ(abertos.size(), 2);
    escVida(t->DbgCliente);
  });
  EXPECT_EQ(r.textos(), QStringList{"CAIXA1, defina primeiro na configuração de FTP do cliente qual o endereço na web "
                                    "para armazenar os arquivos !!!"});
}

// Fetched from the customers' FTP server (a local one): the zip is unpacked and
// the PDF opened; the centre is back as it was.
TEST_F(VidaClienteTest, DocumentoBaixadoDoFtp) {
  kvtest::ServidorArquivos ftp;
  ASSERT_TRUE(ftp.ativo());
  semFundosPerdidos();
  kvtest::DireitosDoLogado() = {"vidaverfinanceiro", "clientenuvemver"};
  QTemporaryDir programa, fora;
  kvtest::GuardaGlobal pasta(PastaPrograma, programa.path());
  kvtest::GuardaGlobal endereco(FtpEnderecoCliente, ftp.endereco()), pastaFtp(FtpPastaCliente, QStringLiteral("pdf")),
      usuario(FtpUsuarioCliente, ftp.usuario()), senha(FTPSenhaCliente, ftp.senha());
  {
    QFile f(fora.filePath(QStringLiteral("arq10.pdf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 ana");
  }
  const QString zip = fora.filePath(QStringLiteral("arq10.zip"));
  kv::AdicionaAoZip(zip, {fora.filePath(QStringLiteral("arq10.pdf"))});
  QFile z(zip);
  ASSERT_TRUE(z.open(QIODevice::ReadOnly));
  ftp.escreve(QStringLiteral("pdf/arq10.zip"), z.readAll());
  QStringList abertos;
  kv::teste::defineAbridorSistema([&abertos](const QUrl& u) {
    abertos << u.toLocalFile();
    return true;
  });
  struct Limpa {
    ~Limpa() { kv::teste::defineAbridorSistema({}); }
  } limpa;
  RoteiroDialogos r;
  // The fetched file is not one the program knows: the clerk accepts it.
  r.responde("SIM");
  vida(r, QStringLiteral("ANA MARIA"), [&](TVidaCliente* t) {
    const bool maximizada = t->isMaximized();
    kvtest::clica(t->ImUpload);
    ASSERT_EQ(abertos.size(), 1) << r.textos().join(u'|').toStdString();
    EXPECT_TRUE(abertos[0].endsWith(QStringLiteral("nuvem/clipdf/arq10.pdf"))) << abertos[0].toStdString();
    QFile pdf(abertos[0]);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.readAll(), "%PDF-1.4 ana");
    EXPECT_FALSE(t->isMinimized());
    EXPECT_EQ(t->isMaximized(), maximizada);
    escVida(t->DbgCliente);
  });
}

// A mark the accounts screen, open beside, left on an entry of its own list (here
// DANI's instalment) marks none of ANA's: her slip button issues every listed
// instalment, as with nothing marked, not nothing without a word.
TEST_F(VidaClienteTest, BoletoComMarcaDeOutraListaEmiteAsListadas) {
  kvtest::DireitosDoLogado() = {"vidaverfinanceiro", "vidagerarboleto"};
  semFundosPerdidos();
  QList<QStringList> pedidos;
  DefineEmissaoBoletosVida([&](const QStringList& Recnos, TForm*) { pedidos << Recnos; });
  struct Limpa {
    ~Limpa() { DefineEmissaoBoletosVida({}); }
  } limpa;
  RoteiroDialogos r;
  vida(r, QStringLiteral("ANA MARIA"), [&](TVidaCliente* t) {
    ASSERT_TRUE(t->ContaMostrada());
    AdicionaMarca(recnoDoDocumento("VN-3-F01"));
    t->Page->setCurrentWidget(t->PgDebitos);
    t->DbgDebitos->setFocus();
    kvtest::clica(t->ImBoleto);
    escVida(t->DbgCliente);
  });
  ASSERT_EQ(pedidos.size(), 1) << r.textos().join(u'|').toStdString();
  EXPECT_EQ(pedidos[0].size(), 4);
  for (const char* d : {"VN-1-F01", "VN-1-F02", "VN-77-F01", "VN-2-F01"})
    EXPECT_TRUE(pedidos[0].contains(recnoDoDocumento(d))) << d;
  EXPECT_FALSE(pedidos[0].contains(recnoDoDocumento("VN-3-F01")));
}

// The slip button (Alt+B, first tab): the marked instalments go to the slip issuing
// installed by the finance screens, or every listed one when none is marked; the
// screen keeps the keyboard after. Without the issuing installed the button stays
// off. The refused customer (Alt+U) is on only while the debt passes a positive
// limit, and leaves the screen without a customer.
TEST_F(VidaClienteTest, BoletoDasParcelasERecusado) {
  kvtest::DireitosDoLogado() = {"vidaverfinanceiro", "vidagerarboleto", "vidagerarextrato",
                              "geralestbaixarecebimento"};
  semFundosPerdidos();
  int extratos = 0;
  DefineAberturaTextoViewer([&extratos](const QStringList*, const QString&, const QString&, const QString&,
                                        const QString&, const QString&, const QString&, const QString&) { ++extratos; });
  QList<QStringList> pedidos;
  DefineEmissaoBoletosVida([&](const QStringList& Recnos, TForm* Chamador) {
    EXPECT_NE(qobject_cast<TVidaCliente*>(Chamador), nullptr);
    pedidos << Recnos;
  });
  struct Limpa {
    ~Limpa() {
      DefineEmissaoBoletosVida({});
      DefineAberturaTextoViewer({});
    }
  } limpa;
  const auto recno = [this](const char* Documento) { return recnoDoDocumento(Documento); };
  RoteiroDialogos r;
  vida(r, QStringLiteral("ANA MARIA"), [&](TVidaCliente* t) {
    ASSERT_TRUE(t->ContaMostrada());
    ASSERT_TRUE(t->ImBoleto->isEnabled());
    EXPECT_FALSE(t->ImRecusado->isEnabled());
    // Another tab: the first tab's letters do nothing.
    t->Page->setCurrentWidget(t->PgPago);
    for (const auto& [tecla, letra] : {std::pair{Qt::Key_B, "b"}, {Qt::Key_T, "t"}, {Qt::Key_X, "x"}})
      teclaVida(t->DbgPago, tecla, QString::fromLatin1(letra), Qt::AltModifier);
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_EQ(extratos, 0);
    EXPECT_EQ(t->Page->currentWidget(), t->PgPago);
    t->Page->setCurrentWidget(t->PgDebitos);
    t->DbgDebitos->setFocus();
    kvtest::clica(t->ImBoleto);
    ASSERT_TRUE(t->RecPag.Locate(QStringLiteral("documento"), QStringLiteral("VN-77-F01")));
    teclaVida(t->DbgDebitos, Qt::Key_Space, QStringLiteral(" "));
    teclaVida(t->DbgDebitos, Qt::Key_B, QStringLiteral("b"), Qt::AltModifier);
    EXPECT_TRUE(t->DbgDebitos->hasFocus());
    escVida(t->DbgCliente);
  });
  ASSERT_EQ(pedidos.size(), 2);
  EXPECT_EQ(pedidos[0].size(), 4);
  for (const char* d : {"VN-1-F01", "VN-1-F02", "VN-77-F01", "VN-2-F01"})
    EXPECT_TRUE(pedidos[0].contains(recno(d))) << d;
  EXPECT_EQ(pedidos[1], QStringList{recno("VN-77-F01")});
  EXPECT_TRUE(r.textos().isEmpty()) << r.textos().join(u'|').toStdString();

  // DANI owes 150 on a limit of 100: refused by Alt+U, no customer comes back.
  RemoveMarca(QStringLiteral("e"));
  RoteiroDialogos r2;
  const TClienteEscolhido e = vida(r2, QStringLiteral("DANI"), [&](TVidaCliente* t) {
    ASSERT_TRUE(t->ContaMostrada());
    ASSERT_TRUE(t->ImRecusado->isEnabled());
    teclaVida(t->DbgDebitos, Qt::Key_U, QStringLiteral("u"), Qt::AltModifier);
  });
  EXPECT_TRUE(r2.falhas().isEmpty()) << r2.falhas().join(u'|').toStdString();
  EXPECT_TRUE(e.Nome.isEmpty());
  EXPECT_TRUE(e.IdCliente.isEmpty());

  // Without the issuing the button is off.
  DefineEmissaoBoletosVida({});
  RoteiroDialogos r3;
  vida(r3, QStringLiteral("ANA MARIA"), [&](TVidaCliente* t) {
    EXPECT_FALSE(t->ImBoleto->isEnabled());
    escVida(t->DbgCliente);
  });
}
