// The SMS queue and its dispatcher: the compose rules, the queued row's shape,
// the batch groups, and the dispatch passes against a modem on a socat
// pseudo-terminal answered by a scripted AT responder, the 10-second waits
// driven by the test; two dispatchers on one queue send each row once.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "db/KvConnect.h"
#include "db/TravaRede.h"
#include "organizer/GrTorpedoRegras.h"
#include "organizer/KvTorpedoRegras.h"
#include "organizer/tests/ModemTeste.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvSms.h"
#include "platform/KvTimer.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// A session of the program working on the connection given.
SessaoPrograma naRede(TZConnection* Rede, SessaoPrograma Sessao = SessaoDoPrograma()) {
  Sessao.Rede = Rede;
  return Sessao;
}

TEST(TorpedoRegras, AberturaContagemERecusas) {
  // The number: 11 digits whatever is written around them.
  AberturaTorpedo a = AbreTorpedo(QStringLiteral("maria da silva"), QStringLiteral("REVENDA"),
                                  QStringLiteral("(11) 9 8765-4321"), 160, QStringLiteral("Loja Boa  "), QStringLiteral("ana"));
  EXPECT_TRUE(a.Recusa.isEmpty());
  EXPECT_EQ(a.Telefone, QStringLiteral("11987654321"));
  EXPECT_EQ(a.Nome, QStringLiteral("Maria da Silva"));
  EXPECT_EQ(a.Destino, QStringLiteral("Revenda"));
  EXPECT_EQ(a.Restantes, 160 - 9);  // ":" and the 8 letters of the signature
  EXPECT_EQ(AbreTorpedo({}, {}, QStringLiteral("1198765432"), 160, {}, QStringLiteral("ana")).Recusa,
            QStringLiteral("ana, celular 1198765432 tem que ter 11 dígitos 2 do DDD e 9 do telefone !!!"));
  EXPECT_TRUE(AbreTorpedo({}, {}, QStringLiteral("11987654321"), 0, {}, QStringLiteral("ana"))
                  .Recusa.startsWith(QStringLiteral("ana, você não configurou a quantidade")));
  EXPECT_EQ(LimiteTorpedo(QStringLiteral("160")), 160);
  EXPECT_EQ(LimiteTorpedo(QStringLiteral("")), 0);

  // A signature of 10: 149 left; a text that fills them is queued whole within
  // the limit, one more character is refused.
  const QString assinatura = QStringLiteral("Loja10Letr");
  EXPECT_EQ(RestantesTorpedo(160, assinatura, QString()), 149);
  const QString cheio(149, u'x');
  EXPECT_TRUE(ConfereTorpedo(assinatura, cheio, 160, QStringLiteral("ana")).Texto.isEmpty());
  EXPECT_EQ(TextoTorpedo(cheio, assinatura).size(), 160);
  EXPECT_EQ(TextoTorpedo(QStringLiteral("Olá cliente"), QStringLiteral(" Loja ")), QStringLiteral("Olá cliente:Loja"));
  struct Caso {
    const char* assinatura;
    QString texto;
    const char* inicio;
    const char* titulo;
  };
  const Caso casos[] = {
      {"", QStringLiteral("um texto suficiente"), "ana, assinatura do torpedo não foi definida", "Atenção !!!"},
      {"Loja10Letr", QStringLiteral("  0123456789  "), "ana, o texto não parece suficiente", "Atenção !!!"},
      {"Loja10Letr", QString(150, u'x'), "ana, tamanho da mensagem + assinatura não pode superior ao máximo "
                                         "permitido que é [160] !!!",
       "Atenção"},
      {"Loja10Letr", QStringLiteral("01234567890"), "", ""},
  };
  for (const Caso& c : casos) {
    const RecusaTorpedo r = ConfereTorpedo(QString::fromUtf8(c.assinatura), c.texto, 160, QStringLiteral("ana"));
    if (*c.inicio) EXPECT_TRUE(r.Texto.startsWith(QString::fromUtf8(c.inicio))) << r.Texto.toStdString();
    else EXPECT_TRUE(r.Texto.isEmpty()) << r.Texto.toStdString();
    EXPECT_EQ(r.Titulo, QString::fromUtf8(c.titulo));
  }
  // The batch counts the signature without the colon and refuses the long text
  // before the short one.
  EXPECT_EQ(RestantesLoteTorpedo(160, assinatura, QStringLiteral("abc")), 147);
  EXPECT_EQ(ConfereLoteTorpedo(10, assinatura, QStringLiteral("a"), QStringLiteral("ana")).Texto,
            QStringLiteral("ana, qtde de letras maior que o suportado !!!"));
  EXPECT_EQ(LimiteMostradoTorpedo(QStringLiteral("200")), QStringLiteral("160"));
  EXPECT_EQ(LimiteMostradoTorpedo(QStringLiteral("0")), QStringLiteral("160"));
  EXPECT_EQ(LimiteMostradoTorpedo(QString()), QStringLiteral("160"));
  EXPECT_EQ(LimiteMostradoTorpedo(QStringLiteral("70")), QStringLiteral("70"));
}

TEST(TorpedoRegras, AlfabetoGsm) {
  // Letters the alphabet lacks go without their accents; the rest as they are.
  const QByteArray g = TKvSMS::TextoGsm(QStringLiteral("Ação até às 18h: pão, café € 5 @ [x] ç"));
  QByteArray esperado = "A";
  esperado += "cao ";
  esperado += "at";
  esperado += char(0x05);
  esperado += ' ';
  esperado += char(0x7F);
  esperado += "s 18h: pao, caf";
  esperado += char(0x05);
  esperado += ' ';
  esperado += "\x1b\x65";
  esperado += " 5 ";
  esperado += char(0x00);
  esperado += " \x1b\x3cx\x1b\x3e c";
  EXPECT_EQ(g.toHex(' '), esperado.toHex(' '));
  EXPECT_EQ(TKvSMS::TextoGsm(QStringLiteral("Ξ☺")), QByteArray("??"));  // never Ctrl-Z
}

class FilaTorpedo : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::IdVendedor, QStringLiteral("7"));
  }
  QStringList fila() {
    return p.linhas(QStringLiteral("select telefone,mensagem,tentativa,erro is null,erroenvio from torpedo order by "
                                   "recno"));
  }
  kvtest::Partida p;
  kvtest::GuardaLogin login_{QStringLiteral("ana")};
  kvtest::GuardaGlobal modulo_{kvtest::GuardaGlobal::servico(ModuloEmExecucao, DefineModuloEmExecucao)};
};

TEST_F(FilaTorpedo, GravaTorpedoCortaENula) {
  const QString nome(130, u'N'), telefone = QStringLiteral("+55 (11) 98765-4321 "), texto(300, u't');
  ASSERT_TRUE(GravaTorpedo(
      SessaoDoPrograma(), QStringLiteral("cliente"), QStringLiteral("id_cliente"), QStringLiteral("12"), nome,
      QStringLiteral("cliente"), QStringLiteral("12"), QStringLiteral("id_cliente"), QStringLiteral("Revenda"),
      QStringLiteral("Comunicação com cliente e um assunto longo demais"), telefone, texto, {}, {}, {}, {}));
  EXPECT_EQ(p.linhas(QStringLiteral(
                "select usuario,id_vendedor,nomearqdoc,campoarqdoc,id_arqdoc,length(nomedestino),nomearqdestino,"
                "id_destino,tentativa,campoarqdestino,inclusao is not null,origem,assunto,telefone,length(mensagem),"
                "enviado is null,erro is null,concat_ws('|',dispararDatainicio,dispararhorainicio,dispararDatafim,"
                "dispararhorafim) from torpedo")),
            QStringList{QStringLiteral("ana|7|cliente|id_cliente|12|100|cliente|12|1|id_cliente|1|Revenda|Comunicação "
                                       "com cliente e um assunto lon|+55 (11) 98765-4321|300|1|1|")});
  // A sending window given is stored.
  ASSERT_TRUE(GravaTorpedo(SessaoDoPrograma(), {}, {}, {}, QStringLiteral("x"), {}, {}, {}, {}, {}, QStringLiteral("1"),
                           QStringLiteral("y"), QStringLiteral("05/03/2024"), QStringLiteral("08:00"),
                           QStringLiteral("06/03/2024"), QStringLiteral("18:00")));
  EXPECT_EQ(p.valor(QStringLiteral("select concat_ws('|',dispararDatainicio,dispararhorainicio,dispararDatafim,"
                                   "dispararhorafim) from torpedo order by recno desc limit 1")),
            QStringLiteral("2024-03-05|08:00:00|2024-03-06|18:00:00"));
}

// The dispatcher dials the phone the queue keeps (20 characters): a longer
// one is refused whole, told and logged, never cut into another number; one
// that fits is kept as given.
TEST_F(FilaTorpedo, TelefoneQueNaoCabeNaFilaRecusado) {
  struct Caso {
    const char* telefone;
    const char* guardado;  // "" : refused, nothing queued
  };
  const Caso casos[] = {
      {"+55 (011) 9 8765-4321", ""},
      {"+55 (11) 98765-4321 ramal 9", ""},
      {"+55 (11) 9 8765-4321", "+55 (11) 9 8765-4321"},
      {"  (11) 98765-4321  ", "(11) 98765-4321"},
      {"11987654321", "11987654321"},
  };
  for (const Caso& c : casos) {
    p.executa(QStringLiteral("delete from torpedo"));
    p.roteiro.limpa();
    const bool guardou = GravaTorpedo(SessaoDoPrograma(), QStringLiteral("cliente"), QStringLiteral("id_cliente"),
                                      QStringLiteral("12"), QStringLiteral("MARIA"), QStringLiteral("cliente"),
                                      QStringLiteral("12"), QStringLiteral("id_cliente"), QStringLiteral("Revenda"),
                                      QStringLiteral("Teste"), QString::fromUtf8(c.telefone),
                                      QStringLiteral("Promoção de sábado"), {}, {}, {}, {});
    const QString guardado = QString::fromUtf8(c.guardado);
    EXPECT_EQ(guardou, !guardado.isEmpty()) << c.telefone;
    EXPECT_EQ(p.linhas(QStringLiteral("select telefone from torpedo")),
              guardado.isEmpty() ? QStringList() : QStringList{guardado})
        << c.telefone;
    if (guardado.isEmpty())
      EXPECT_EQ(p.roteiro.ultima().texto,
                QStringLiteral("ana, o telefone [") + QString::fromUtf8(c.telefone).trimmed() +
                    QStringLiteral("] de [MARIA] passa dos 20 caracteres da lista de disparo, o SMS não foi "
                                   "incluído: corrija o telefone no cadastro !!!"))
          << c.telefone;
    else
      EXPECT_TRUE(p.roteiro.mensagens().empty()) << c.telefone;
  }
}

TEST_F(FilaTorpedo, GruposDoLote) {
  for (const char* sql : {
           "delete from revenda", "delete from vendedor", "delete from clicont",
           "insert into revenda (id_revenda,fantasia,celular) values (1,'REV UM','11911111111'),"
           "(2,'REV SEM',''),(3,'REV SAIU','11933333333')",
           "update revenda set demissao='2024-01-01' where id_revenda=3",
           "insert into vendedor (id_vendedor,apelido,nome,fonecelular) values (5,'bia','BIA','11955555555'),"
           "(6,'caio','CAIO','')",
           "insert into cliente (id_cliente,fantasia,celular,empresa) values (70,'CLI A','11977777777',''),"
           "(71,'CLI SEM','',''),(80,'CLI D','11988888888','OUTRA'),(81,'CLI D','11966666666','LOJA')",
           "insert into clicont (cliente,status,empresa) values ('CLI A','FECHAMENTO',''),('CLI A','Ouro',''),"
           "('CLI A','FALIU',''),('CLI B','FECHAMENTO',''),('CLI SEM','FECHAMENTO',''),('CLI D','Ouro','LOJA')",
       })
    p.executa(QString::fromUtf8(sql));
  struct Caso {
    LoteTorpedo lote;
    QStringList linhas;
  };
  const Caso casos[] = {
      {LoteTorpedo::Revenda, {"revenda|id_revenda|1|REV UM|revenda|1|id_revenda|Revenda|Informativo para Revenda|11911111111"}},
      {LoteTorpedo::EquipeKelvor,
       {"vendedor|id_vendedor|5|BIA|vendedor|5|id_vendedor|Equipe Kelvor|Informativo para Kelvor|11955555555"}},
      // One row per open contract of a registered customer with a mobile; a
      // name another shop's customer bears too (entered first): the customer
      // of the contract's company.
      {LoteTorpedo::ClienteContrato,
       {"cliente|id_cliente|70|CLI A|cliente|70|id_cliente|Contrato|Informativo para cliente|11977777777",
        "cliente|id_cliente|70|CLI A|cliente|70|id_cliente|Contrato|Informativo para cliente|11977777777",
        "cliente|id_cliente|81|CLI D|cliente|81|id_cliente|Contrato|Informativo para cliente|11966666666"}},
      {LoteTorpedo::Nenhum, {}},
  };
  for (const Caso& c : casos) {
    p.executa(QStringLiteral("delete from torpedo"));
    QList<QPair<int, int>> progresso;
    const int n =
        GravaLoteTorpedo(SessaoDoPrograma(), DestinosLoteTorpedo(p.rede(), c.lote),
                         QStringLiteral("Promoção de sábado"), [&](int f, int t) { progresso << qMakePair(f, t); });
    EXPECT_EQ(n, c.linhas.size());
    EXPECT_EQ(progresso.size(), c.linhas.size());
    EXPECT_EQ(p.linhas(QStringLiteral("select nomearqdoc,campoarqdoc,id_arqdoc,nomedestino,nomearqdestino,id_destino,"
                                      "campoarqdestino,origem,assunto,telefone from torpedo order by recno")),
              c.linhas);
    if (n)
      EXPECT_EQ(p.valor(QStringLiteral("select distinct mensagem from torpedo")), QStringLiteral("Promoção de sábado"));
  }
}

// The dispatcher against the modem on the pseudo-terminal; the waits between
// attempts are kept here and run when the test moves the clock on.
class Disparo : public FilaTorpedo {
protected:
  void SetUp() override {
    FilaTorpedo::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(modem_.pronto());
    sms_.Porta = modem_.dispositivo;
    ASSERT_NO_THROW(sms_.Ativar());
  }
  void enfileira(const QString& telefone, const QString& texto) {
    ASSERT_TRUE(GravaTorpedo(SessaoDoPrograma(), QStringLiteral("cliente"), QStringLiteral("id_cliente"),
                             QStringLiteral("1"), QStringLiteral("MARIA"), QStringLiteral("cliente"),
                             QStringLiteral("1"), QStringLiteral("id_cliente"), QStringLiteral("Revenda"),
                             QStringLiteral("Teste"), telefone, texto, {}, {}, {}, {}));
  }
  // One pass to its end, the waits run as the clock moves.
  PassoTorpedo passo(DisparadorTorpedo& d) {
    bool fim = false;
    PassoTorpedo r;
    EXPECT_TRUE(d.Passo({}, [&](const PassoTorpedo& p) {
      r = p;
      fim = true;
    }));
    while (!fim) {
      EXPECT_TRUE(kv::AguardaAte([&] { return fim || !esperas_.isEmpty(); }, 15000));
      if (!esperas_.isEmpty()) {
        EXPECT_EQ(esperas_.first().first, 10000);
        esperas_.takeFirst().second();
      }
    }
    return r;
  }
  DisparadorTorpedo disparador(TZConnection* rede, const SessaoPrograma& sessao = SessaoDoPrograma()) {
    return DisparadorTorpedo(
        naRede(rede, sessao), [this](const QString& n, const QString& t, auto fim) { sms_.EnviaSMS(n, t, fim); },
        [this](int ms, std::function<void()> f) { esperas_ << qMakePair(ms, std::move(f)); });
  }
  // The mark of a row's result fails while falhatorpedo has a row; taking the
  // row (its "enviado" alone) goes through.
  void falhaAoMarcarResultado() {
    p.executa("drop table if exists falhatorpedo");
    p.executa("create table falhatorpedo (x int)");
    p.executa("drop trigger if exists falhatorpedo");
    p.executa("create trigger falhatorpedo before update on torpedo for each row begin if new.erro is not null and "
              "exists(select 1 from falhatorpedo) then signal sqlstate '45000' set message_text='falha'; end if; end");
    p.executa("insert into falhatorpedo values (1)");
  }
  kvtest::ModemGsmTeste modem_{{QStringLiteral("11900000000")}};
  TKvSMS sms_;
  QList<QPair<int, std::function<void()>>> esperas_;
};

TEST_F(Disparo, DuasLinhasEmDuasPassagensEAFalhaQuatroVezes) {
  enfileira(QStringLiteral("11987654321"), QStringLiteral("Primeira: promoção até às 18h"));
  enfileira(QStringLiteral("11900000000"), QStringLiteral("Segunda"));
  enfileira(QStringLiteral("(11) 91234-5678"), QStringLiteral("Terceira"));
  DisparadorTorpedo d = disparador(p.rede());
  PassoTorpedo r = passo(d);
  EXPECT_TRUE(r.Enviado);
  EXPECT_EQ(r.Tentativas, 1);
  EXPECT_EQ(modem_.envios(), QStringList{QStringLiteral("11987654321|Primeira: promocao até às 18h|1")});
  EXPECT_EQ(p.valor(QStringLiteral("select concat(erro,'|',enviado is not null) from torpedo order by recno limit 1")),
            QStringLiteral("Ok|1"));
  // The failing number: four attempts, three waits of 10 seconds, then "Erro".
  r = passo(d);
  EXPECT_FALSE(r.Enviado);
  EXPECT_EQ(r.Tentativas, 4);
  EXPECT_EQ(modem_.envios().filter(QStringLiteral("11900000000|Segunda|0")).size(), 4);
  EXPECT_EQ(p.linhas(QStringLiteral("select erro,erroenvio,enviado is not null from torpedo where "
                                    "telefone='11900000000'")),
            QStringList{QStringLiteral("Erro|+CMS ERROR: 500|1")});
  r = passo(d);
  EXPECT_TRUE(r.Enviado);
  EXPECT_EQ(modem_.envios().last(), QStringLiteral("11912345678|Terceira|1"));
  // Nothing left: a pass takes nothing.
  r = passo(d);
  EXPECT_FALSE(r.Tomado);
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from torpedo where enviado is null")), QStringLiteral("0"));
  EXPECT_TRUE(p.linhas(QStringLiteral("select recno from atendcli")).isEmpty());
}

// The ticket takes the next number of the organizer's activities, its progress
// rows under it, and nobody is told of a failed draw.
TEST_F(Disparo, FalhaNoModuloTovarinAbreChamado) {
  DefineModuloEmExecucao(QStringLiteral("KELVOR HALVANI TOVARIN"));
  p.executa(QStringLiteral("update contador set Calimo=41"));
  enfileira(QStringLiteral("11900000000"), QStringLiteral("Segunda"));
  DisparadorTorpedo d = disparador(p.rede());
  d.Modulo = ModuloEmExecucao();
  p.roteiro.limpa();
  EXPECT_FALSE(passo(d).Enviado);
  EXPECT_EQ(p.linhas(QStringLiteral("select resumoproblema,cliente,problema,atendente,left(numero,12) from atendcli")),
            QStringList{QStringLiteral("Torpedo|MARIA|Telefone de cliente errado 11900000000|ana|AT-00000042/")});
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from andamat a inner join atendcli t on t.numero=a.numero")),
            QStringLiteral("2"));
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();
}

// A recipient's name longer than the ticket's customer column (the queue keeps
// 100 characters) still opens the ticket, with the name as far as it fits.
TEST_F(Disparo, FalhaDeNomeLongoAbreChamado) {
  DefineModuloEmExecucao(QStringLiteral("KELVOR HALVANI TOVARIN"));
  enfileira(QStringLiteral("11900000000"), QStringLiteral("Segunda"));
  const QString nome = QStringLiteral("Distribuidora de Materiais de Construção e Acabamentos Finos Irmãos Teixeira "
                                      "Ltda");
  ASSERT_GT(nome.size(), 60);
  p.executa(QStringLiteral("update torpedo set nomedestino='") + nome + u'\'');
  DisparadorTorpedo d = disparador(p.rede());
  d.Modulo = ModuloEmExecucao();
  p.roteiro.limpa();
  EXPECT_FALSE(passo(d).Enviado);
  EXPECT_EQ(p.linhas(QStringLiteral("select cliente from atendcli")),
            QStringList{QStringLiteral("Distribuidora de Materiais de Construção e Acabamentos Finos")});
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();
}

// The passes work on the connection of the session given and a failed row's
// ticket names its user, whoever the program holds now.
TEST_F(Disparo, FalhaSegueASessao) {
  DefineModuloEmExecucao(QStringLiteral("KELVOR HALVANI TOVARIN"));
  enfileira(QStringLiteral("11900000000"), QStringLiteral("Segunda"));
  TZConnection outra;
  outra.Assign(*p.rede());
  outra.Connect();
  const SessaoPrograma sessao = SessaoDoPrograma();
  kvtest::ProgramaAoContrario contrario;
  DisparadorTorpedo d = disparador(&outra, sessao);
  d.Modulo = sessao.Modulo;
  // The queue held on the program's connection: the session's is refused.
  TTravaRede trava(QStringLiteral("disparo de torpedos"));
  ASSERT_TRUE(trava.Toma(&KvDb->Rede));
  ASSERT_FALSE(d.Passo({}, {}));
  trava.Libera();
  EXPECT_FALSE(passo(d).Enviado);
  outra.Disconnect();
  EXPECT_EQ(p.linhas(QStringLiteral("select concat(resumoproblema,'|',atendente) from atendcli")),
            QStringList{QStringLiteral("Torpedo|ana")});
}

// A modem that throws ends the pass: the row is marked failed, the lock is free for
// another workstation and the next pass runs.
TEST_F(Disparo, ModemQueLancaErroLiberaATrava) {
  enfileira(QStringLiteral("11987654321"), QStringLiteral("Primeira"));
  enfileira(QStringLiteral("11987654322"), QStringLiteral("Segunda"));
  bool lanca = true;
  const auto agora = [](int, std::function<void()> f) { f(); };
  DisparadorTorpedo d(
      naRede(p.rede()),
      [&](const QString&, const QString&, std::function<void(bool, const QString&)> fim) {
        if (lanca) throw EKvErro(QStringLiteral("porta fechada"));
        fim(true, QString());
      },
      agora);
  PassoTorpedo r;
  EXPECT_TRUE(d.Passo({}, [&](const PassoTorpedo& x) { r = x; }));
  EXPECT_FALSE(d.EmAndamento());
  EXPECT_FALSE(r.Enviado);
  EXPECT_EQ(p.valor(QStringLiteral("select concat(erro,'|',erroenvio) from torpedo order by recno limit 1")),
            QStringLiteral("Erro|porta fechada"));
  TZConnection outra;
  outra.Assign(*p.rede());
  outra.Connect();
  lanca = false;
  DisparadorTorpedo b(
      naRede(&outra), [](const QString&, const QString&, auto fim) { fim(true, QString()); }, agora);
  EXPECT_TRUE(b.Passo({}, [&](const PassoTorpedo& x) { r = x; }));
  EXPECT_TRUE(r.Enviado);
  EXPECT_TRUE(d.Passo({}, {}));
}

// A row sent whose "enviado" cannot be written is not sent again: the next pass marks
// it and goes on with the queue.
TEST_F(Disparo, EnviadoSemMarcaNaoVaiDeNovo) {
  enfileira(QStringLiteral("11987654321"), QStringLiteral("Primeira"));
  enfileira(QStringLiteral("11987654322"), QStringLiteral("Segunda"));
  falhaAoMarcarResultado();
  QStringList enviados;
  DisparadorTorpedo d(
      naRede(p.rede()),
      [&](const QString& n, const QString&, std::function<void(bool, const QString&)> fim) {
        enviados << n;
        fim(true, QString());
      },
      [](int, std::function<void()> f) { f(); });
  EXPECT_TRUE(d.Passo({}, {}));
  EXPECT_TRUE(d.Passo({}, {}));
  EXPECT_EQ(enviados, (QStringList{"11987654321", "11987654322"}));
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from torpedo where erro is null")), QStringLiteral("2"));
  p.executa("delete from falhatorpedo");
  EXPECT_TRUE(d.Passo({}, {}));
  EXPECT_EQ(enviados.size(), 2);
  EXPECT_EQ(p.valor(QStringLiteral("select group_concat(erro order by recno) from torpedo where enviado is not null")),
            QStringLiteral("Ok,Ok"));
  p.executa("drop trigger falhatorpedo");
  p.executa("drop table falhatorpedo");
}

// A row taken whose result cannot be written is marked by the next pass as it
// ended, sent or failed, and is never sent again; a row taken by a pass that
// never ended (the dispatcher closed while sending) is shown as failed by the
// next pass, at this workstation or another, and the queue goes on.
TEST_F(Disparo, TomadoSemResultadoGravadoSeMarcaNaProximaPassagem) {
  enfileira(QStringLiteral("11987654321"), QStringLiteral("Falha sem marca"));
  falhaAoMarcarResultado();
  int tentativas = 0;
  {
    DisparadorTorpedo d(
        naRede(p.rede()),
        [&](const QString&, const QString&, std::function<void(bool, const QString&)> fim) {
          ++tentativas;
          fim(false, QStringLiteral("sem sinal"));
        },
        [](int, std::function<void()> f) { f(); });
    EXPECT_TRUE(d.Passo({}, {}));
    EXPECT_EQ(tentativas, DisparadorTorpedo::Tentativas);
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from torpedo where erro is null")), QStringLiteral("1"));
    p.executa("delete from falhatorpedo");
    EXPECT_TRUE(d.Passo({}, {}));
    EXPECT_EQ(tentativas, DisparadorTorpedo::Tentativas);
    EXPECT_EQ(p.valor(QStringLiteral("select concat(erro,'|',erroenvio) from torpedo")),
              QStringLiteral("Erro|sem sinal"));
  }
  p.executa("drop trigger falhatorpedo");
  p.executa("drop table falhatorpedo");

  // Taken, then the dispatcher closes while the modem is still sending it.
  p.executa("delete from torpedo");
  enfileira(QStringLiteral("11987654322"), QStringLiteral("Interrompida"));
  enfileira(QStringLiteral("11987654323"), QStringLiteral("Seguinte"));
  const qint64 interrompida = p.valor(QStringLiteral("select min(recno) from torpedo")).toLongLong();
  QStringList enviados;
  std::function<void(bool, const QString&)> pendente;
  {
    auto d = std::make_unique<DisparadorTorpedo>(
        naRede(p.rede()),
        [&](const QString& n, const QString&, std::function<void(bool, const QString&)> fim) {
          enviados << n;
          pendente = std::move(fim);
        },
        [](int, std::function<void()> f) { f(); });
    ASSERT_TRUE(d->Passo({}, {}));
  }
  ASSERT_TRUE(pendente);
  TZConnection outra;
  outra.Assign(*p.rede());
  outra.Connect();
  PassoTorpedo r;
  DisparadorTorpedo b(
      naRede(&outra),
      [&](const QString& n, const QString&, auto fim) {
        enviados << n;
        fim(true, QString());
      },
      [](int, std::function<void()> f) { f(); });
  ASSERT_TRUE(b.Passo({}, [&](const PassoTorpedo& x) { r = x; }));
  EXPECT_TRUE(r.Enviado);
  EXPECT_NE(r.Recno, interrompida);
  EXPECT_EQ(enviados, (QStringList{"11987654322", "11987654323"}));
  EXPECT_EQ(p.linhas(QStringLiteral("select concat(erro,'|',ifnull(erroenvio,'')) from torpedo order by recno")),
            (QStringList{QStringLiteral("Erro|") + ErroEnvioInterrompido, QStringLiteral("Ok|")}));
  outra.Disconnect();
}

// A row being sent here is no longer queued for another workstation: deleting it
// there is refused with the list's message and the row stays, marked sent.
TEST_F(Disparo, TorpedoEmEnvioNaoSeExcluiEmOutraEstacao) {
  enfileira(QStringLiteral("11987654321"), QStringLiteral("Primeira"));
  TZConnection outra;
  outra.Assign(*p.rede());
  outra.Connect();
  QStringList enviados;
  std::function<void(bool, const QString&)> pendente;
  DisparadorTorpedo d(
      naRede(p.rede()),
      [&](const QString& n, const QString&, std::function<void(bool, const QString&)> fim) {
        enviados << n;
        pendente = std::move(fim);
      },
      [](int, std::function<void()> f) { f(); });
  PassoTorpedo r;
  ASSERT_TRUE(d.Passo({}, [&](const PassoTorpedo& x) { r = x; }));
  ASSERT_TRUE(pendente);
  const qint64 recno = p.valor(QStringLiteral("select recno from torpedo")).toLongLong();
  EXPECT_EQ(ExcluiTorpedo(&outra, recno, QStringLiteral("bia")),
            QStringLiteral("bia, este torpedo foi disparado ou excluído em outra estação depois que a lista foi "
                           "aberta: nada foi excluído !!!"));
  pendente(true, QString());
  EXPECT_TRUE(r.Enviado);
  EXPECT_EQ(p.valor(QStringLiteral("select concat(erro,'|',enviado is not null) from torpedo where recno=") +
                    QString::number(recno)),
            QStringLiteral("Ok|1"));
  EXPECT_EQ(enviados, QStringList{QStringLiteral("11987654321")});
  outra.Disconnect();
}

TEST_F(Disparo, DoisDisparadoresNumaFilaEnviamCadaLinhaUmaVez) {
  for (int i = 0; i < 6; ++i) enfileira(QStringLiteral("1198765432%1").arg(i), QStringLiteral("Mensagem %1").arg(i));
  TZConnection outra;
  outra.Assign(*p.rede());
  outra.Connect();
  // Both modems answer a moment later, so that the passes overlap.
  QMap<QString, int> enviados;
  const auto modem = [&](const QString& n, const QString&, std::function<void(bool, const QString&)> fim) {
    ++enviados[n];
    QTimer::singleShot(30, [fim] { fim(true, QString()); });
  };
  const auto agora = [](int, std::function<void()> f) { f(); };
  DisparadorTorpedo a(naRede(p.rede()), modem, agora), b(naRede(&outra), modem, agora);
  int fins = 0, recusas = 0;
  QElapsedTimer t;
  t.start();
  while (p.valor(QStringLiteral("select count(*) from torpedo where enviado is null")) != u"0" && t.elapsed() < 30000) {
    for (DisparadorTorpedo* d : {&a, &b})
      if (!d->EmAndamento()) {
        if (!d->Passo({}, [&](const PassoTorpedo&) { ++fins; })) ++recusas;
      }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  kv::AguardaAte([&] { return !a.EmAndamento() && !b.EmAndamento(); }, 5000);
  EXPECT_EQ(enviados.size(), 6);
  for (auto i = enviados.cbegin(); i != enviados.cend(); ++i) EXPECT_EQ(i.value(), 1) << i.key().toStdString();
  EXPECT_GT(recusas, 0);  // each found the other holding the queue
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from torpedo where erro='Ok'")), QStringLiteral("6"));
}

}  // namespace
