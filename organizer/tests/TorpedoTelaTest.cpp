// The SMS window and the dispatcher driven as a user does: the refusals and the
// queued row of the window; the dispatcher's settings, its activation on the
// modem of a socat pseudo-terminal, the passes on its timer, the heartbeat, the
// queue's list and its deletion rules, the batch and the test send.
#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "db/KvConnect.h"
#include "organizer/gui/GrTorpedo.h"
#include "organizer/gui/KvTorpedo.h"
#include "organizer/tests/ModemTeste.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

using namespace kv::teste;

// The keys are sent to the window and land in whichever field has the focus, so the focus is set
// first.
void digitaTorpedo(QWidget* w, const QString& texto) {
  w->setFocus();
  digita(texto)(w->window());
}

// Base for the window's tests. The guards are members, so they take hold of the two globals before
// SetUp changes them.
class TelaTorpedo : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    p.roteiro.limpa();
    TorpedoAssinaturaLogado = QStringLiteral("Loja Boa");
    // A small limit lets short texts reach it: the signature "Loja Boa" with its colon takes 9 of
    // the 40, leaving 31.
    smsqtcaracter = QStringLiteral("40");
    InstalaJanelaTorpedo();
  }
  // Undoes the installation made in SetUp, so the window opener does not outlive the test.
  void TearDown() override { DefineJanelaTorpedo({}); }
  // The last two columns are null tests: a waiting row ends in "1|1", neither sent nor marked with
  // an error.
  QStringList fila() {
    return p.linhas(QStringLiteral("select nomedestino,telefone,mensagem,origem,assunto,tentativa,enviado is null,"
                                   "erro is null from torpedo order by recno"));
  }
  kvtest::Partida p;
  kvtest::GuardaLogin login_{QStringLiteral("ana")};
  kvtest::GuardaGlobal assinatura_{TorpedoAssinaturaLogado};
  kvtest::GuardaGlobal limite_{smsqtcaracter};
  // Name in capitals and telephone with punctuation, as a record may hold them; the tests expect
  // the window to show "Maria da Silva" and the bare 11 digits.
  const DestinoTorpedo cliente_{QStringLiteral("cliente"),     QStringLiteral("id_cliente"),
                                QStringLiteral("12"),          QStringLiteral("MARIA DA SILVA"),
                                QStringLiteral("cliente"),     QStringLiteral("12"),
                                QStringLiteral("id_cliente"),  QStringLiteral("Revenda"),
                                QStringLiteral("(11) 98765-4321"), QStringLiteral("Comunicação com cliente")};
};

TEST_F(TelaTorpedo, JanelaRecusaEDepoisEnfileira) {
  // A number without 11 digits: told, and the window closes by itself.
  DestinoTorpedo curto = cliente_;
  curto.Telefone = QStringLiteral("1198765432");
  AbreJanelaTorpedo(curto);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, celular 1198765432 tem que ter 11 dígitos 2 do DDD e 9 do telefone "
                                            "!!!"});
  EXPECT_TRUE(p.roteiro.janelas().isEmpty());

  p.roteiro.limpa();
  // The steps are handed over before the window is opened, because AbreJanelaTorpedo runs them
  // while it is open and returns only once it has closed.
  p.roteiro.janela(comoJanela<TGeralTorpedo>([&](TGeralTorpedo* t) {
    EXPECT_EQ(t->Caption(), QStringLiteral("Enviar Torpedo"));
    EXPECT_EQ(t->EdDestino->text(), QStringLiteral("Revenda"));
    EXPECT_EQ(t->EdNome->text(), QStringLiteral("Maria da Silva"));
    EXPECT_EQ(t->EdTelefone->text(), QStringLiteral("11987654321"));
    EXPECT_EQ(t->LbAssinaturaTorpedo->text(), QStringLiteral(" :Loja Boa"));
    EXPECT_EQ(t->EdQtde->text(), QStringLiteral("31"));  // 40 - ":Loja Boa"
    EXPECT_TRUE(t->DbMensagem->hasFocus());
    digitaTorpedo(t->DbMensagem, QStringLiteral("Oi Maria"));
    // "Oi Maria" has 8 characters: 31 - 8 = 23.
    EXPECT_EQ(t->EdQtde->text(), QStringLiteral("23"));
    kvtest::clica(t->BtSIga);
    EXPECT_EQ(p.roteiro.textos().value(0), QStringLiteral("ana, o texto não parece suficiente para enviar um torpedo !!!"));
    EXPECT_TRUE(t->DbMensagem->hasFocus());
    // Typed on after "Oi Maria", not in its place. The 27 new characters take the counter from 23
    // to -4: typing past the limit is allowed, and only sending is refused.
    digitaTorpedo(t->DbMensagem, QStringLiteral(", sua encomenda chegou hoje"));
    EXPECT_EQ(t->EdQtde->text(), QStringLiteral("-4"));
    kvtest::clica(t->BtSIga);
    EXPECT_EQ(p.roteiro.textos().value(1),
              QStringLiteral("ana, tamanho da mensagem + assinatura não pode superior ao máximo permitido que é [40] !!!"));
    // This replaces the whole text: 21 characters plus 9 of signature make 30, within the 40.
    // Alt+E does the same as a click on the button.
    t->DbMensagem->setPlainText(QStringLiteral("Oi Maria, chegou hoje"));
    tecla(Qt::Key_E, Qt::AltModifier)(t);
  }));
  AbreJanelaTorpedo(cliente_);
  EXPECT_EQ(p.roteiro.textos().value(2), QStringLiteral("ana, SMS incluído na lista de disparo !!!"));
  // The row holds the text with the signature already joined to it, and the digits of the
  // telephone without punctuation.
  EXPECT_EQ(fila(), QStringList{QStringLiteral("Maria da Silva|11987654321|Oi Maria, chegou hoje:Loja Boa|Revenda|"
                                               "Comunicação com cliente|1|1|1")});
  // The row also keeps the record it came from and the one it is addressed to, each as table and
  // id.
  EXPECT_EQ(p.valor(QStringLiteral("select concat(nomearqdoc,'|',campoarqdoc,'|',id_arqdoc,'|',nomearqdestino,'|',"
                                   "id_destino) from torpedo")),
            QStringLiteral("cliente|id_cliente|12|cliente|12"));
  // length() counts bytes in MySQL; this text is plain ASCII, so it equals the number of
  // characters.
  EXPECT_LE(p.valor(QStringLiteral("select length(mensagem) from torpedo")).toInt(), 40);
}

TEST_F(TelaTorpedo, SemAssinaturaNadaEnfileira) {
  // Cleared after SetUp gave it a value and before the window is opened, which is when it is
  // needed.
  TorpedoAssinaturaLogado.clear();
  p.roteiro.janela(comoJanela<TGeralTorpedo>([&](TGeralTorpedo* t) {
    digitaTorpedo(t->DbMensagem, QStringLiteral("Uma mensagem boa"));
    kvtest::clica(t->BtSIga);
    EXPECT_TRUE(p.roteiro.textos().value(0).startsWith(QStringLiteral("ana, assinatura do torpedo não foi definida")));
    // The refusal leaves the window open, so the script has to close it or AbreJanelaTorpedo would
    // not return.
    kvtest::clica(t->BtOcorrenciaSair);
  }));
  AbreJanelaTorpedo(cliente_);
  EXPECT_TRUE(fila().isEmpty());
}

// Adds a simulated modem and this machine's settings to the base. Tests that open the dispatcher
// or its list keep the window in t_, which TearDown relies on.
class TelaDisparador : public TelaTorpedo {
protected:
  void SetUp() override {
    TelaTorpedo::SetUp();
    // An ASSERT that fails inside the base SetUp returns only from that function, so this one has
    // to stop by itself.
    if (HasFatalFailure()) return;
    smsqtcaracter = QStringLiteral("160");
    ASSERT_TRUE(modem_.pronto());
    // The port starts blank so that activation is first refused for it, and the 200 is above the
    // 160 the window accepts, to show the cap.
    p.executa(QStringLiteral("update %1 set smsmodelo='modZTE',smsporta='',smsvelocidade='9600',smsqtcaracter='200'")
                  .arg(TabelaConfigMaquina));
  }
  void TearDown() override {
    // t_ is a QPointer: it is null when the test never opened a window, and also when the window
    // has already freed itself, so nothing is deleted twice. The timer stops before the modem, and
    // both before the window goes, so that no tick starts a pass on a closed port.
    if (t_) {
      t_->TempoTorpedo.SetEnabled(false);
      t_->Modem.Desativar();
      delete t_;
    }
    TelaTorpedo::TearDown();
  }
  // Writes the row directly, without the window's checks and without a signature. A failed ASSERT
  // in here ends only this helper, not the test that called it.
  void enfileira(const QString& telefone, const QString& texto) {
    ASSERT_TRUE(GravaTorpedo(SessaoDoPrograma(), QStringLiteral("cliente"), QStringLiteral("id_cliente"),
                             QStringLiteral("1"), QStringLiteral("MARIA"), QStringLiteral("cliente"),
                             QStringLiteral("1"), QStringLiteral("id_cliente"), QStringLiteral("Revenda"),
                             QStringLiteral("Teste"), telefone, texto, {}, {}, {}, {}));
  }
  // The number given here is the one the modem refuses: a message to it ends in a CMS error, while
  // other numbers are accepted.
  kvtest::ModemGsmTeste modem_{{QStringLiteral("11900000000")}};
  QPointer<TFrmTorpedo> t_;
};

TEST_F(TelaDisparador, LancadorAtivaDisparaEGuardaAAtividade) {
  // The first row goes through and the second is addressed to the refused number, so the two
  // passes cover a success and a failure.
  enfileira(QStringLiteral("11987654321"), QStringLiteral("Primeira"));
  enfileira(QStringLiteral("11900000000"), QStringLiteral("Segunda"));
  t_ = AbreDisparadorTorpedo(nullptr);
  ASSERT_TRUE(t_->isVisible());
  QList<std::function<void()>> esperas;
  // Takes the place of the real 10-second waits between attempts: each continuation is kept in
  // esperas and the test runs it when it wants.
  t_->Agendar = [&](int ms, std::function<void()> f) {
    EXPECT_EQ(ms, 10000);
    esperas << std::move(f);
  };
  // A stored limit above 160 shows as 160; the ports that open are offered.
  EXPECT_EQ(t_->EdTorpedoQtde->text(), QStringLiteral("160"));
  EXPECT_EQ(t_->BtAtivarTorpedo->text(), QStringLiteral("Ativar"));
  EXPECT_FALSE(t_->TempoTorpedo.Enabled());
  // Inactive: "Disparar" only tells.
  kvtest::clica(t_->BtDispararTorpedo);
  EXPECT_EQ(p.roteiro.textos().value(0), QStringLiteral("Disparador de torpedos não está ativo !!!"));
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from torpedo where enviado is null")), QStringLiteral("2"));
  // The port is refused blank, then typed.
  kvtest::clica(t_->BtAtivarTorpedo);
  EXPECT_EQ(p.roteiro.textos().value(1), QStringLiteral("ana, porta não pode ficar em branco !!!"));
  // The port is typed as free text, since the pseudo-terminal's name changes with the run.
  t_->CbSmsporta->setEditText(modem_.dispositivo);
  kvtest::clica(t_->BtAtivarTorpedo);
  EXPECT_EQ(p.roteiro.textos().value(2), QStringLiteral("Disparador de torpedos ativado e funcionando !!!"));
  EXPECT_EQ(p.roteiro.ultima().titulo, QStringLiteral("Sucesso..."));
  // Activation saves what the window shows: the typed port, and 160 over the stored 200. The
  // global follows, so the next messages are measured by the new limit.
  EXPECT_EQ(p.valor(QStringLiteral("select concat(smsporta,'|',smsqtcaracter) from %1").arg(TabelaConfigMaquina)),
            modem_.dispositivo + QStringLiteral("|160"));
  EXPECT_EQ(smsqtcaracter, QStringLiteral("160"));
  EXPECT_EQ(t_->BtAtivarTorpedo->text(), QStringLiteral("Desativar"));
  EXPECT_FALSE(t_->CbSmsporta->isEnabled());
  // While active, the port cannot be changed and the window does not allow itself to be closed.
  EXPECT_FALSE(t_->FechaLibera());

  // "Disparar": the first pass sends the oldest row and switches the timer on.
  kvtest::clica(t_->BtDispararTorpedo);
  // The sending goes on after the click returns. The timer is switched on only when the pass is
  // over, so waiting for it, up to 15 seconds, also waits for the result.
  ASSERT_TRUE(kv::AguardaAte([&] { return t_->TempoTorpedo.Enabled(); }, 15000));
  EXPECT_EQ(t_->Caption(), QStringLiteral("Concluído... 1"));
  EXPECT_EQ(t_->MnEnviando->toPlainText(), QStringLiteral("11987654321  \nPrimeira"));
  EXPECT_EQ(modem_.envios(), QStringList{QStringLiteral("11987654321|Primeira|1")});
  EXPECT_EQ(t_->PgTorpedo->tabText(0), QStringLiteral(" Enviado com sucesso = 1"));
  // A tick: the heartbeat and the second pass; it fails, waits three times and
  // the timer stays off meanwhile.
  t_->TempoTorpedo.SetEnabled(false);
  // Emptied first, so that a value found afterwards can only come from this tick. The handler is
  // called directly, with the timer off, so no second tick mixes in.
  p.executa(QStringLiteral("update configcalimo set TorpedoUltimaAtividade=null"));
  t_->TempoTorpedoTimer(&t_->TempoTorpedo);
  EXPECT_EQ(p.valor(QStringLiteral("select TorpedoUltimaAtividade is not null from configcalimo")), QStringLiteral("1"));
  EXPECT_TRUE(t_->LbAtividade->text().startsWith(QStringLiteral("  Última atividade : ")));
  // The label's fixed part has 21 characters, so more than 25 means that a time follows it.
  EXPECT_GT(t_->LbAtividade->text().size(), 25);
  EXPECT_EQ(t_->Caption(), QStringLiteral("Enviando...2"));
  // Each round waits for the failed attempt to ask for its pause, then runs the continuation as if
  // the 10 seconds had gone by. It is taken off the list before it runs, so the pause asked for by
  // the next attempt is the one found in the next round.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(kv::AguardaAte([&] { return !esperas.isEmpty(); }, 15000));
    EXPECT_FALSE(t_->TempoTorpedo.Enabled());
    esperas.takeFirst()();
  }
  ASSERT_TRUE(kv::AguardaAte([&] { return t_->TempoTorpedo.Enabled(); }, 15000));
  // One send of the first row plus four of the second, the first attempt and three repeats: 1 + 4
  // = 5.
  EXPECT_EQ(modem_.envios().size(), 5);
  // After the last attempt the row is marked as failed and keeps the modem's own answer.
  EXPECT_EQ(p.valor(QStringLiteral("select concat(erro,'|',erroenvio) from torpedo where telefone='11900000000'")),
            QStringLiteral("Erro|+CMS ERROR: 500"));

  // The test page sends at once, without the queue.
  t_->PgTorpedo->setCurrentWidget(t_->PgTeste);
  digitaTorpedo(t_->EdTesteTexto, QStringLiteral("Teste do modem"));
  // Typed with a space and a hyphen; the modem must receive only the digits.
  digitaTorpedo(t_->EdTesteTelefone, QStringLiteral("11 91111-2222"));
  kvtest::clica(t_->BtEnviar);
  EXPECT_EQ(modem_.envios().last(), QStringLiteral("11911112222|Teste do modem|1"));
  // Still the two rows queued at the start, so the test send wrote none.
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from torpedo")), QStringLiteral("2"));

  // "Saída" hides the active dispatcher, which keeps running; the menu brings
  // the same window back.
  kvtest::clica(t_->BtOcorrenciaSair);
  EXPECT_FALSE(t_->isVisible());
  EXPECT_TRUE(t_->Modem.Ativo());
  // The same window is returned, not a second one competing for the modem's port.
  EXPECT_EQ(AbreDisparadorTorpedo(nullptr), t_.data());
  EXPECT_TRUE(t_->isVisible());
  // "Desativar" stops the modem.
  kvtest::clica(t_->BtAtivarTorpedo);
  EXPECT_FALSE(t_->Modem.Ativo());
  EXPECT_EQ(t_->BtAtivarTorpedo->text(), QStringLiteral("Ativar"));
  EXPECT_TRUE(t_->CbSmsporta->isEnabled());
}

// A quantity of characters typed as no whole number is refused with the
// reason; the stored one stays, never saved as 0 or with its slash dropped.
TEST_F(TelaDisparador, QuantidadeDeCaracteresSemNumeroRecusada) {
  t_ = AbreDisparadorTorpedo(nullptr);
  ASSERT_TRUE(t_->isVisible());
  // With the port filled in, the refusal can only be about the quantity.
  t_->CbSmsporta->setEditText(modem_.dispositivo);
  // The cases fall at successive checks: no number at all, a number with decimals, then a whole
  // number that is not above zero. "1/60" is there because dropping the slash would turn it into a
  // valid 160.
  const struct {
    const char* digitado;
    const char* mensagem;
  } casos[] = {
      {"1/60", "ana, o campo [Quantidade caracteres por mensagem] não é um número válido !!!"},
      {"abc", "ana, o campo [Quantidade caracteres por mensagem] não é um número válido !!!"},
      {"70,5", "ana, o campo [Quantidade caracteres por mensagem] não aceita casas decimais !!!"},
      {"-5", "ana, a quantidade de caracteres não pode ser menor ou igual a zero !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    // Emptied in each round, so that the first text read below belongs to this case.
    p.roteiro.limpa();
    t_->EdTorpedoQtde->clear();
    digitaTorpedo(t_->EdTorpedoQtde, QString::fromUtf8(c.digitado));
    kvtest::clica(t_->BtAtivarTorpedo);
    EXPECT_EQ(p.roteiro.textos().value(0), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(t_->EdTorpedoQtde->text(), QString::fromUtf8(c.digitado));  // what was typed stays
    // Still the 200 from SetUp, not the 160 the window showed: a refused activation saves nothing.
    EXPECT_EQ(p.valor(QStringLiteral("select smsqtcaracter from %1").arg(TabelaConfigMaquina)), QStringLiteral("200"));
    EXPECT_FALSE(t_->Modem.Ativo());
  }
}

TEST_F(TelaDisparador, LoteDosTresGrupos) {
  // Each group is left with exactly one person who can be reached, so that each round below queues
  // one row. The existing sellers stay, but with a blank telephone.
  p.executa(QStringLiteral("delete from revenda"));
  p.executa(QStringLiteral("delete from clicont"));
  p.executa(QStringLiteral("insert into revenda (id_revenda,fantasia,celular) values (1,'REV UM','11911111111')"));
  p.executa(QStringLiteral("update vendedor set fonecelular='' where 1=1"));
  p.executa(QStringLiteral("insert into vendedor (id_vendedor,apelido,nome,fonecelular) values (5,'bia','BIA',"
                           "'11955555555')"));
  p.executa(QStringLiteral("insert into cliente (id_cliente,fantasia,celular) values (70,'CLI A','11977777777')"));
  // The contract is tied to the customer by its trade name, "CLI A", and not by the id.
  p.executa(QStringLiteral("insert into clicont (cliente,status) values ('CLI A','FECHAMENTO')"));
  t_ = AbreDisparadorTorpedo(nullptr);
  t_->PgTorpedo->setCurrentWidget(t_->PgLote);
  digitaTorpedo(t_->MemoLote, QStringLiteral("Curto"));
  // 147 left. The batch takes off 8 for the signature, without the colon that the single window
  // counts.
  EXPECT_EQ(t_->EdQtde->text(), QString::number(160 - 8 - 5));
  kvtest::clica(t_->BtSIga);
  EXPECT_EQ(p.roteiro.textos().value(0), QStringLiteral("ana, o texto não parece suficiente para enviar um torpedo !!!"));
  EXPECT_TRUE(t_->MemoLote->hasFocus());
  t_->MemoLote->setPlainText(QStringLiteral("Feriado: loja aberta das 9h às 13h"));
  // No group chosen: nothing queued.
  kvtest::clica(t_->BtSIga);
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from torpedo")), QStringLiteral("0"));
  // Chosen by keyboard, with the focus and the space bar. Choosing one radio button releases the
  // one before, so each round queues its own group only.
  for (QRadioButton* r : {t_->CkRevenda, t_->CkEquipeKelvor, t_->CkClienteContrato}) {
    r->setFocus();
    tecla(Qt::Key_Space)(t_);
    ASSERT_TRUE(r->isChecked());
    kvtest::clica(t_->BtSIga);
    EXPECT_EQ(t_->Progresso->Progress(), 1);
  }
  // The recno order is the order of the rounds. The origin names the group, and the text is stored
  // without the signature.
  EXPECT_EQ(p.linhas(QStringLiteral("select origem,nomedestino,telefone,mensagem from torpedo order by recno")),
            (QStringList{"Revenda|REV UM|11911111111|Feriado: loja aberta das 9h às 13h",
                         "Equipe Kelvor|BIA|11955555555|Feriado: loja aberta das 9h às 13h",
                         "Contrato|CLI A|11977777777|Feriado: loja aberta das 9h às 13h"}));
}

TEST_F(TelaDisparador, ListaExcluiSoOQueNaoFoiDisparado) {
  enfileira(QStringLiteral("11987654321"), QStringLiteral("Enviada"));
  enfileira(QStringLiteral("11912345678"), QStringLiteral("Na fila"));
  // Marks one row as sent, the way a dispatcher would leave it; the other stays in the queue.
  p.executa(QStringLiteral("update torpedo set enviado=now(),erro='Ok' where mensagem='Enviada'"));
  t_ = AbreListaTorpedo(nullptr);
  // Opened as a list, the window shows only the page of the queue, without the dispatcher's pages.
  EXPECT_EQ(t_->PgGeral->count(), 1);
  EXPECT_EQ(t_->PgGeral->currentWidget(), t_->PgDisparado);
  ASSERT_EQ(t_->Torpedo.RecordCount(), 2);
  EXPECT_TRUE(t_->DbgTorpedo->hasFocus());
  // Highest first: the queued row.
  EXPECT_EQ(t_->DbMensagem->toPlainText(), QStringLiteral("Na fila"));
  // The answer has to be queued before the click, which asks the question and waits for it.
  p.roteiro.responde(QStringLiteral("NAO"));
  kvtest::clica(t_->BtExcluir);
  EXPECT_EQ(p.roteiro.textos().value(0), QStringLiteral("ana, deseja excluir torpedo para [MARIA] ? "));
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from torpedo")), QStringLiteral("2"));
  p.roteiro.responde(QStringLiteral("SIM"));
  kvtest::clica(t_->BtExcluir);
  EXPECT_EQ(p.valor(QStringLiteral("select group_concat(mensagem) from torpedo")), QStringLiteral("Enviada"));
  // The list is read again after the deletion, which leaves the sent row as the current one.
  ASSERT_EQ(t_->Torpedo.RecordCount(), 1);
  kvtest::clica(t_->BtExcluir);
  // Index 2, because the texts add up: the two questions came before. A sent row is refused at
  // once, without a question.
  EXPECT_EQ(p.roteiro.textos().value(2), QStringLiteral("ana, este torpedo já foi disparado não é possível excluir !!!"));
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from torpedo")), QStringLiteral("1"));
  // "Sair" frees the list's window.
  kvtest::clica(t_->BtSaida);
  // The window is freed by a deferred delete, which is carried out here so that the pointer can be
  // checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(t_.isNull());
}

// The list was read with the row queued; the dispatcher of another workstation
// sends it while the question is on screen: nothing is deleted and the user is
// told, where the click ended silently with the row still there.
TEST_F(TelaDisparador, ExclusaoDeTorpedoDisparadoEmOutraEstacaoAvisa) {
  enfileira(QStringLiteral("11912345678"), QStringLiteral("Na fila"));
  t_ = AbreListaTorpedo(nullptr);
  ASSERT_EQ(t_->Torpedo.RecordCount(), 1);
  // Changes the table behind the open list, which still holds the row as queued.
  p.executa(QStringLiteral("update torpedo set enviado=now(),erro='Ok'"));
  p.roteiro.responde(QStringLiteral("SIM"));
  kvtest::clica(t_->BtExcluir);
  // The question comes first because the list's copy still allows it; the state in the table is
  // what decides the deletion, and the second text reports that nothing was removed.
  EXPECT_EQ(p.roteiro.textos(),
            (QStringList{QStringLiteral("ana, deseja excluir torpedo para [MARIA] ? "),
                         QStringLiteral("ana, este torpedo foi disparado ou excluído em outra estação depois que a "
                                        "lista foi aberta: nada foi excluído !!!")}));
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from torpedo where erro='Ok'")), QStringLiteral("1"));
}

}  // namespace
