// The slip issuing window driven as a clerk would, on the test server: the list's
// receivables numbered and issued as the account's remittance file, the printed
// slips through the report preview, and the refusals (two accounts in the work
// table, a second Bradesco file of the day, a slip settled at another workstation).
#include <QFileInfo>
#include <QMouseEvent>
#include <QWindowStateChangeEvent>

#include "common/UntFuncoesGenericas_Email.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "customers/gui/VidaCliente.h"
#include "db/UntFuncoesSql.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/gui/BaixaMultipla.h"
#include "finance/gui/BoletoBancario.h"
#include "finance/gui/CprArq.h"
#include "finance/tests/BoletoBancarioTeste.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvImageGen.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "stock/EstMovTipos.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovImprime.h"
#include "tables/gui/UntFuncoesTabelas.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "app/core/FrmVariaveis.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

using kvtest::BoletoBancarioTeste;
using namespace kv::teste;
using kvtest::clica;

namespace {

class BoletoTela : public BoletoBancarioTeste {
protected:
  void TearDown() override {
    DefineVisualizacaoRelatorio({});
    BoletoBancarioTeste::TearDown();
  }
  // JOAO's two open instalments of SICREDI1 (VN-00000001/a0-1 and -2, 150,00
  // each) for the account centre, its customers active and the finance screens'
  // actions installed; the actions taken off again after.
  void parcelasDoJoaoNaVida() {
    recebivel("SICREDI1", QString(), 2, 150, "JOAO", "BOLETO", "VN-00000001/a0-1");
    recebivel("SICREDI1", QString(), 2, 150, "JOAO", "BOLETO", "VN-00000001/a0-2");
    p.executa("update cliente set ativo='S'");
    InstalaTelasFinanceiro();
  }
  static void desinstalaTelasDaVida() {
    DefineEmissaoBoletosVida({});
    for (const char* b : {"BtRecPagRecibo", "BtBoleto", "BtRecPagEditar"}) DefineAcaoMovimento(QString::fromLatin1(b), {});
    DefineAberturaFinanceiro({});
  }
  QString lista(const QString& Conta) const {
    return QStringLiteral("select * from recpag where clienteconta='%1' order by recno").arg(Conta);
  }
  // A correspondent's account "CORRESP" of the bank (code and name) with the
  // collection chosen beside it, its file counter at NumeroLote, and one
  // receivable of it.
  struct ContaCorrespondente {
    const char *cobranca, *codigo, *banco, *agencia, *conta, *cedente, *convenio, *carteira, *modalidade, *cnab;
  };
  void contaCorrespondente(const ContaCorrespondente& c, int NumeroLote) {
    p.executa("delete from recpag");
    p.executa("delete from conta where clienteconta='CORRESP'");
    p.executa(QStringLiteral("delete from banco where codigo='%1'").arg(c.codigo));
    p.executa(QStringLiteral("insert into banco (codigo,descricao) values ('%1','%2')").arg(c.codigo, c.banco));
    p.executa(QStringLiteral("insert into conta (clienteconta,nomebanco,tipocobranca,agencia,numeroconta,codigocedente,"
                             "convenio,carteira,modalidadecobrancacedente,cpfcnpj,nossonumero,numerolote,layoutcnab,"
                             "empresa,nomecedente,ativa) values ('CORRESP','%1','%2','%3','%4','%5','%6','%7','%8',"
                             "'11222333000181','0',%9,'%10','LOJA','Loja Ltda','S')")
                  .arg(c.banco, QString::fromUtf8(c.cobranca), c.agencia, c.conta, c.cedente, c.convenio, c.carteira,
                       c.modalidade)
                  .arg(NumeroLote)
                  .arg(c.cnab));
    recebivel(QStringLiteral("CORRESP"), QString());
  }
  // The remittance of the account written through the window ("Arquivo de Lote"):
  // the success message told, and the one file it wrote (its name in Nome).
  QByteArray remessaPelaJanela(const QString& Conta, QString* Nome = nullptr) {
    QDir(pasta.path() + "/txt").removeRecursively();
    p.roteiro.janela({foca("CkLote"), tecla(Qt::Key_Space), pressiona("SigaBoleto")});
    MontaBoletoBancario(sessao(), lista(Conta), nullptr);
    EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
    const QStringList textos = p.roteiro.textos();
    p.roteiro.limpa();
    EXPECT_EQ(textos.size(), 1) << textos.join('\n').toStdString();
    EXPECT_TRUE(textos.value(0).contains(QStringLiteral("Arquivo de Lote Gerado com Sucesso")))
        << textos.join('\n').toStdString();
    const QStringList arquivos = QDir(pasta.path() + "/txt").entryList(QDir::Files);
    EXPECT_EQ(arquivos.size(), 1) << arquivos.join(',').toStdString();
    if (arquivos.size() != 1) return {};
    if (Nome) *Nome = arquivos.first();
    QFile f(pasta.path() + "/txt/" + arquivos.first());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The window is the active one, the memo has the focus and nothing blocks it.
  static kv::teste::Acao confereAtiva() {
    return comoJanela<TBoletoBancario>([](TBoletoBancario* j) {
      EXPECT_TRUE(j->isVisible());
      EXPECT_EQ(QApplication::activeModalWidget(), j);
      EXPECT_TRUE(j->DbObservacaoBanco->hasFocus());
      EXPECT_EQ(j->LbBanco->text(), "SICREDI");
      EXPECT_EQ(j->DbgRecPag->rowCount(), 2);
    });
  }
};

TEST_F(BoletoTela, ListaNumeradaEmitidaComoArquivoDeLote) {
  // Both marked on the accounts list (its grouping mark "Z" on each).
  for (const int r : {recebivel("SICREDI1", QString()), recebivel("SICREDI1", QString(), 2, 99.9, "ACME")})
    p.executa(QStringLiteral("insert into %1tmp.%2 (marca) values ('%3')").arg(p.amb.banco(), tabela("marca")).arg(r));
  p.executa("update recpag set anexado='Z'");
  const SessaoFinanceiro s = sessao();
  p.roteiro.janela({confereAtiva(), digita(QStringLiteral("Não receber após o vencimento")), foca("CkLote"),
                    tecla(Qt::Key_Space), pressiona("SigaBoleto")});
  MontaBoletoBancario(s, lista("SICREDI1"), nullptr);
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
  ASSERT_EQ(p.roteiro.textos().size(), 1) << p.roteiro.textos().join('\n').toStdString();
  EXPECT_EQ(p.roteiro.textos().first(),
            s.Apelido() + ", Arquivo de Lote Gerado com Sucesso na Pasta " + pasta.path() + "/txt !!!");
  EXPECT_TRUE(QFileInfo::exists(pasta.path() + "/txt/Remessa1.rem"));
  EXPECT_EQ(linhas("select numerodocumento from recpag order by recno"), (QStringList{"42", "43"}));
  // The window ended the marks when it closed: the table is empty and the
  // rows lose their grouping mark, where they kept "Z" for good and every
  // "Agrupar" listed them first.
  EXPECT_EQ(valor(QStringLiteral("select count(*) from %1tmp.%2").arg(p.amb.banco(), tabela("marca"))), "0");
  EXPECT_EQ(linhas("select coalesce(anexado,'') from recpag order by recno"), (QStringList{"", ""}));
}

// The issuing window is owned by the calling screen and modal over it; closing
// it gives the keyboard back to the caller, not to the main form behind.
TEST_F(BoletoTela, JanelaDoChamadorVoltaAEle) {
  recebivel("SICREDI1", QString());
  recebivel("SICREDI1", QString(), 2, 99.9, "ACME");
  TForm principal, chamador;
  principal.show();
  chamador.show();
  chamador.activateWindow();
  QApplication::setActiveWindow(&chamador);
  p.roteiro.janela({confereAtiva(), comoJanela<TBoletoBancario>([&](TBoletoBancario* j) {
                      EXPECT_EQ(j->parentWidget(), &chamador);
                      EXPECT_TRUE(j->isModal());
                      EXPECT_FALSE(chamador.isMinimized());
                      // Another window taking the keyboard meanwhile (the main form).
                      QApplication::setActiveWindow(&principal);
                    }),
                    pressiona("SaidaBoleto")});
  MontaBoletoBancario(sessao(), lista("SICREDI1"), &chamador);
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
  EXPECT_FALSE(chamador.isMinimized());
  EXPECT_EQ(QApplication::activeWindow(), &chamador);
}

// The slips shown: "Gerando boletos" while the work table fills, the window out of
// the way while the preview shows and back after; the customer of the slip chosen
// in the list is the one the preview's e-mail offers.
TEST_F(BoletoTela, BoletoCompletoNaPreVisualizacao) {
  recebivel("SICREDI1", QString());
  recebivel("SICREDI1", QString(), 2, 99.9, "ACME");
  std::shared_ptr<const kv::rel::Paginas> vistas;
  bool minimizada = false;
  // What an earlier document's print left for the composer.
  kvtest::GuardaGlobal foco(NomeClienteEmail, QStringLiteral("OUTRO"));
  kvtest::GuardaGlobal vendedor(NomeVendedorEmail, QStringLiteral("CARLOS"));
  QString clienteEmail, vendedorEmail = QStringLiteral("?");
  DefineVisualizacaoRelatorio([&](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas> P) {
    vistas = P;
    clienteEmail = NomeClienteEmail;
    vendedorEmail = NomeVendedorEmail;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* j = qobject_cast<TBoletoBancario*>(w)) minimizada = j->isMinimized();
  });
  QStringList progresso;
  DefineApresentadorProgresso([&](const QString& Titulo, const QString& Comando, const QString&, int, int Maximo) {
    progresso << Comando + u' ' + Titulo + u' ' + QString::number(Maximo);
  });
  p.roteiro.janela({confereAtiva(),
                    comoJanela<TBoletoBancario>([](TBoletoBancario* j) {
                      QTableWidget* g = j->DbgRecPag;
                      const QPointF c = g->visualItemRect(g->item(1, 0)).center();
                      for (const auto& [tipo, botoes] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                                         std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
                        QMouseEvent e(tipo, c, g->viewport()->mapToGlobal(c), Qt::LeftButton, botoes, Qt::NoModifier);
                        QApplication::sendEvent(g->viewport(), &e);
                      }
                      EXPECT_EQ(j->DbCliente->text(), QStringLiteral("ACME"));
                    }),
                    foca("CkBoletoLazer"), tecla(Qt::Key_Space), pressiona("SigaBoleto"),
                    comoJanela<TBoletoBancario>([](TBoletoBancario* j) {
                      EXPECT_TRUE(j->isVisible());
                      EXPECT_FALSE(j->isMinimized());
                      // Back from the slips the memo has the focus again and
                      // "Siga" is ready, with no click on the memo.
                      EXPECT_TRUE(j->DbObservacaoBanco->hasFocus());
                      EXPECT_TRUE(j->SigaBoleto->isEnabled());
                      EXPECT_EQ(j->DbObservacaoBanco->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x80));
                    }),
                    pressiona("SaidaBoleto")});
  MontaBoletoBancario(sessao(), lista("SICREDI1"), nullptr);
  DefineApresentadorProgresso({});
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
  EXPECT_TRUE(minimizada);
  EXPECT_EQ(clienteEmail, QStringLiteral("ACME"));
  EXPECT_EQ(vendedorEmail, QString());
  EXPECT_EQ(progresso, (QStringList{"criar Gerando boletos 2", "andamento Gerando boletos 2",
                                    "andamento Gerando boletos 2", "fechar  0"}));
  ASSERT_TRUE(vistas);
  EXPECT_EQ(vistas->Quantidade(), 2);
  EXPECT_TRUE(vistas->Listagem().contains("LinhaDigitavel")) << vistas->Listagem().left(400).toStdString();
}

// A desktop's window manager activates a window restored from the task bar; the
// headless platform does not, so the test does it as the desktop would.
class AtivaAoRestaurar : public QObject {
public:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::WindowStateChange && w && w->isWindow() && !w->isMinimized() &&
        (static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized))
      QApplication::setActiveWindow(w);
    return false;
  }
};

// The preview of the slips opens in front of the issuing window, which stays
// aside while the slips are read there (restored, a window manager would put it
// over them); closing the preview gives the window back, ready for another run.
TEST_F(BoletoTela, PreviaDosBoletosNaFrente) {
  recebivel("SICREDI1", QString());
  recebivel("SICREDI1", QString(), 2, 99.9, "ACME");
  TForm previa;
  previa.SetCaption(QStringLiteral("Pré Impressão"));
  AtivaAoRestaurar desktop;
  DefineVisualizacaoRelatorio([&](QObject* Formulario, TRLReport*, std::shared_ptr<const kv::rel::Paginas>) {
    if (Formulario) Formulario->installEventFilter(&desktop);
    previa.Show();
  });
  QWidget* ativa = nullptr;
  p.roteiro.janela({confereAtiva(), foca("CkBoletoLazer"), tecla(Qt::Key_Space), pressiona("SigaBoleto"),
                    comoJanela<TBoletoBancario>([&](TBoletoBancario* j) {
                      ativa = QApplication::activeWindow();
                      EXPECT_TRUE(j->isMinimized());
                      previa.Close();
                      QCoreApplication::processEvents();
                      EXPECT_FALSE(j->isMinimized());
                      EXPECT_EQ(j->focusWidget(), j->DbObservacaoBanco);
                    }),
                    pressiona("SaidaBoleto")});
  MontaBoletoBancario(sessao(), lista("SICREDI1"), nullptr);
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
  EXPECT_EQ(ativa, &previa);
}

TEST_F(BoletoTela, DuasContasOuSegundoLoteDoDiaRecusados) {
  const SessaoFinanceiro s = sessao();
  // Two accounts in the work table: the message and the window closes by itself.
  ExecutaSql(QStringLiteral("insert into %1 (recno,clienteconta,documento,numerodocumento,valorprevisto,datavencimento) "
                            "values (1,'SICREDI1','VN-1','7',10,'2026-03-20'),(2,'BRADESCO1','VN-2','8',10,'2026-03-20')")
                 .arg(tabela("tempboleto")),
             s.Tmp);
  p.roteiro.janela({aguarda(900)});
  {
    TBoletoBancario j(s);
    j.ShowModal();
  }
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_TRUE(p.roteiro.textos().first().contains("existe mais de uma conta bancária na seleção de boletos"));
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
  p.roteiro.limpa();
  // Bradesco's file of the day is there: refused, the window stays for another choice.
  QDir().mkpath(pasta.path() + "/txt");
  QFile dia(pasta.path() + "/txt/CB020326.rem");
  ASSERT_TRUE(dia.open(QIODevice::WriteOnly));
  dia.close();
  recebivel("BRADESCO1", QString());
  p.roteiro.janela({foca("CkLote"), tecla(Qt::Key_Space), pressiona("SigaBoleto"),
                    comoJanela<TBoletoBancario>([](TBoletoBancario* j) { EXPECT_TRUE(j->isVisible()); }),
                    tecla(Qt::Key_Escape)});
  MontaBoletoBancario(s, lista("BRADESCO1"), nullptr);
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_EQ(p.roteiro.textos().first(), "Já foi gerado Lote com a data de hoje [ " + pasta.path() +
                                            "/txt/CB020326.rem ] não é possível Gerar dois lotes por dia !!!");
  EXPECT_EQ(valor("select ifnull(numeroLote,0) from conta where clienteconta='BRADESCO1'"), "0");
}

// Another workstation settles one of the listed slips while the window is open: the
// clerk's remittance is refused naming it, the window stays for another choice, and
// no file or file number is spent.
TEST_F(BoletoTela, RemessaRecusadaComTituloBaixadoEmOutraEstacao) {
  const SessaoFinanceiro s = sessao();
  recebivel("SICREDI1", QString());
  const int baixado = recebivel("SICREDI1", QString(), 2, 99.9, "ACME");
  p.roteiro.janela({comoJanela<TBoletoBancario>([&](TBoletoBancario*) {
                      p.executa(QStringLiteral("update recpag set tipo=4,valorreal=99.9 where recno=%1").arg(baixado));
                    }),
                    foca("CkLote"), tecla(Qt::Key_Space), pressiona("SigaBoleto"),
                    comoJanela<TBoletoBancario>([](TBoletoBancario* j) { EXPECT_TRUE(j->isVisible()); }),
                    tecla(Qt::Key_Escape)});
  MontaBoletoBancario(s, lista("SICREDI1"), nullptr);
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
  ASSERT_EQ(p.roteiro.textos().size(), 1) << p.roteiro.textos().join('\n').toStdString();
  EXPECT_EQ(
      p.roteiro.textos().first(),
      s.Apelido() + ", o título " + valor(QStringLiteral("select documento from recpag where recno=%1").arg(baixado)) +
          " (nosso número 43) não está mais em aberto no contas a receber (foi baixado, talvez em outra estação): "
          "nenhuma remessa foi gerada, feche a tela e emita os boletos de novo !!!");
  EXPECT_EQ(QDir(pasta.path() + "/txt").entryList(QDir::Files), QStringList{});
  EXPECT_EQ(valor("select ifnull(numeroLote,0) from conta where clienteconta='SICREDI1'"), "0");
}

// The bulk settlement dialog's automatic page settles a Sicredi return through the
// installed reader, the report in its memo.
TEST_F(BoletoTela, BaixaAutomaticaDaBaixaMultipla) {
  const QString arquivo = pasta.filePath(QStringLiteral("retorno.ret"));
  const QJsonArray titulos = QJsonDocument::fromJson(
      referencia({"sicredi", "retorno", "400", arquivo, QStringLiteral(KV_BOLETO_TESTES "/dados/sicredi.json")})).array();
  for (int i = 0; i < titulos.size(); ++i) recebivel("SICREDI1", QString::number(500 + i), 2, 100 + i);
  InstalaTelasFinanceiro();
  SessaoFinanceiro s = sessao();
  QString relatorio;
  p.roteiro.janela({comoJanela<TBaixaMultipla>([&](TBaixaMultipla* j) {
                      j->PgBaixa->setCurrentWidget(j->PgBaixaAutomatica);
                      j->EdArquivoBanco->setText(arquivo);
                      j->CbBancoConta->setCurrentIndex(j->CbBancoConta->findText("SICREDI1"));
                    }),
                    pressiona("SigaBaixaAutomatica"),
                    comoJanela<TBaixaMultipla>([&](TBaixaMultipla* j) {
                      EXPECT_EQ(j->PgBaixa->currentWidget(), j->PgRelatorioBaixa);
                      relatorio = j->MeBaixaMultipla->toPlainText();
                    }),
                    resultado(mrCancel)});
  {
    TBaixaMultipla j(nullptr, &s);
    j.ShowModal();
  }
  DefineLeitorRetornoBaixa({});
  EXPECT_EQ(relatorio.count("Localizado Boleto número:"), 3) << relatorio.toStdString();
  EXPECT_EQ(valor("select count(*) from recpag where tipo=4"), "3");
}

// The remittance the window writes for a Banco do Brasil account, settled by the
// bank's return the reference writes from it: each title once, at its face value;
// the same return again settles nothing; a paid amount with a letter in it refuses
// that line alone. The bank's return names the agreement, not the account's
// beneficiary code, which may hold something else.
TEST_F(BoletoTela, RetornoDaPropriaRemessaBaixaCadaTituloUmaVez) {
  p.executa("insert into banco (codigo,descricao) values ('001','BANCO DO BRASIL')");
  struct Caso {
    const char* convenio;
    const char* codigo;  // the account's beneficiary code
    int letra;           // the title whose paid amount has a letter (0: none)
    int baixados;
  };
  QString retorno;
  for (const Caso c : {Caso{"123456", "123456", 0, 3}, Caso{"1234567", "123456", 2, 2}}) {
    SCOPED_TRACE(c.convenio);
    p.executa("delete from recpag");
    p.executa("delete from conta where clienteconta='BB1'");
    p.executa(QStringLiteral("insert into conta (clienteconta,nomebanco,agencia,numeroconta,convenio,codigocedente,"
                             "cpfcnpj,nossonumero,layoutcnab,carteira,empresa,nomecedente,ativa) values ('BB1',"
                             "'BANCO DO BRASIL','1234-5','98765-X','%1','%2','11222333000181','100','CNAB400','17',"
                             "'LOJA','Loja Ltda','S')")
                  .arg(QLatin1String(c.convenio), QLatin1String(c.codigo)));
    const QList<int> titulos{recebivel("BB1", QString(), 2, 150), recebivel("BB1", QString(), 2, 99.9, "ACME"),
                             recebivel("BB1", QString(), 2, 10.05)};
    const QByteArray remessa = remessaPelaJanela(QStringLiteral("BB1"));
    ASSERT_FALSE(remessa.isEmpty());
    const QString arquivoRemessa = pasta.filePath(QStringLiteral("remessa.rem"));
    {
      QFile f(arquivoRemessa);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(remessa);
    }
    retorno = pasta.filePath(QStringLiteral("retorno.ret"));
    const QJsonArray lidos = QJsonDocument::fromJson(referencia({"brasil", "liquida", arquivoRemessa, retorno, "--data",
                                                                 "2026-03-02", "--letra", QString::number(c.letra)}))
                                 .array();
    ASSERT_EQ(lidos.size(), 3);
    boletobancario::OpcoesBaixaRetorno o;
    o.Arquivo = retorno;
    o.Conta = QStringLiteral("BB1");
    const boletobancario::ResultadoBaixaRetorno r = boletobancario::LerRetornoBaixa(sessao(), o);
    const std::string relatorio = r.Relatorio.join('\n').toStdString();
    ASSERT_FALSE(r.Falhou) << relatorio;
    EXPECT_EQ(r.Baixados, c.baixados) << relatorio;
    const QStringList esperado{"4|150.0000", c.letra == 2 ? "2|0.0000" : "4|99.9000", "4|10.0500"};
    QStringList lido;
    for (int recno : titulos)
      lido << valor(QStringLiteral("select concat(tipo,'|',valorreal) from recpag where recno=%1").arg(recno));
    EXPECT_EQ(lido, esperado) << relatorio;
    const boletobancario::ResultadoBaixaRetorno outra = boletobancario::LerRetornoBaixa(sessao(), o);
    EXPECT_EQ(outra.Baixados, 0);
    EXPECT_TRUE(outra.Relatorio.join('\n').contains(QStringLiteral("Título encontra-se baixado")))
        << outra.Relatorio.join('\n').toStdString();
  }
  // The return of another agreement settles nothing, even where the account's
  // beneficiary code is the file's agreement.
  p.executa("update recpag set tipo=2,valorreal=0");
  p.executa("update conta set convenio='7654321',codigocedente='1234567' where clienteconta='BB1'");
  boletobancario::OpcoesBaixaRetorno o;
  o.Arquivo = retorno;
  o.Conta = QStringLiteral("BB1");
  const boletobancario::ResultadoBaixaRetorno r = boletobancario::LerRetornoBaixa(sessao(), o);
  EXPECT_TRUE(r.Falhou);
  EXPECT_EQ(r.Baixados, 0);
  EXPECT_TRUE(r.Relatorio.join('\n').contains(
      QStringLiteral("O arquivo %1 é do convênio 1234567 e a conta BB1 é do convênio 7654321; nada foi baixado").arg(retorno)))
      << r.Relatorio.join('\n').toStdString();
  EXPECT_EQ(valor("select count(*) from recpag where tipo<>2"), "0");
  // A return whose header names no agreement (zeros or blanks where it stands) is
  // nobody's: it settles nothing of the account, though its own numbers match.
  p.executa("update conta set convenio='1234567',codigocedente='123456' where clienteconta='BB1'");
  QFile f(retorno);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QList<QByteArray> linhas = f.readAll().split('\n');
  f.close();
  for (const char* vazio : {"0", " "}) {
    SCOPED_TRACE(vazio);
    QByteArray cabecalho = linhas.at(0);
    cabecalho.replace(40, 6, QByteArray(6, *vazio)).replace(149, 7, QByteArray(7, *vazio));
    QList<QByteArray> sem = linhas;
    sem[0] = cabecalho;
    const QString semConvenio = pasta.filePath(QStringLiteral("sem-convenio.ret"));
    QFile g(semConvenio);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(sem.join('\n'));
    g.close();
    o.Arquivo = semConvenio;
    const boletobancario::ResultadoBaixaRetorno n = boletobancario::LerRetornoBaixa(sessao(), o);
    EXPECT_TRUE(n.Falhou);
    EXPECT_TRUE(n.Relatorio.join('\n').contains(
        QStringLiteral("O arquivo %1 não traz o convênio do beneficiário e a conta BB1 é do convênio 1234567; nada foi baixado")
            .arg(semConvenio)))
        << n.Relatorio.join('\n').toStdString();
    EXPECT_EQ(valor("select count(*) from recpag where tipo<>2"), "0");
  }
}

// The automatic page lists every collection account, whatever its counter (BRADESCO1's
// is 0), and no account without a bank.
TEST_F(BoletoTela, BaixaAutomaticaListaTodaContaDeCobranca) {
  p.executa("insert into conta (clienteconta,nomebanco,nossonumero,ativa) values ('CAIXA','','0','S')");
  SessaoFinanceiro s = sessao();
  QStringList contas;
  p.roteiro.janela({comoJanela<TBaixaMultipla>([&](TBaixaMultipla* j) {
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                      for (int i = 0; i < j->CbBancoConta->count(); ++i) contas << j->CbBancoConta->itemText(i);
                    }),
                    resultado(mrCancel)});
  {
    TBaixaMultipla j(nullptr, &s);
    j.ShowModal();
  }
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
  EXPECT_EQ(contas, (QStringList{"BRADESCO1", "SICREDI1"}));
}

// From the movement screen: the slips of the document's receivables as its
// entries grid lists them (not another document's), the screen back in front.
TEST_F(BoletoTela, BoletoPelaTelaDeMovimento) {
  p.executa("delete from venda");
  p.executa("insert into venda (empresa,numero,tipo,cliente,total,data,maquina) values "
            "('LOJA','VN-00000001/a0','1','JOAO',300,curdate(),'a0')");
  recebivel("SICREDI1", QString(), 2, 150, "JOAO", "BOLETO", "VN-00000001/a0-1");
  recebivel("SICREDI1", QString(), 2, 150, "JOAO", "BOLETO", "VN-00000001/a0-2");
  recebivel("SICREDI1", QString(), 2, 80, "JOAO", "BOLETO", "VN-00000009/a0-1");
  InstalaTelasFinanceiro();
  SessaoMovimento sm = SessaoMovimentoDoPrograma(SessaoDoPrograma());
  sm.Base.Config.ListaDireitos = {"vendaver", "vendaretroativo", "movimentogerarboleto", "movimentooutrosver",
                                  "movimentovendedorloginver"};
  TEstoqueSaida tela(sm);
  tela.Show();
  tela.activateWindow();
  ASSERT_EQ(tela.Arq->RecPag.RecordCount(), 2);
  ASSERT_TRUE(tela.BtBoleto->isVisible() && tela.BtBoleto->isEnabled());
  p.roteiro.janela({confereAtiva(), pressiona("SaidaBoleto")});
  clica(tela.BtBoleto);
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join('\n').toStdString();
  EXPECT_EQ(QApplication::activeWindow(), &tela);
  for (const char* b : {"BtRecPagRecibo", "BtBoleto", "BtRecPagEditar"}) DefineAcaoMovimento(QString::fromLatin1(b), {});
  DefineAberturaFinanceiro({});
}

// The movement's print list offers the deposit commitment where its print is
// installed; Enter on it prints the commitment of the document's receivables.
TEST_F(BoletoTela, CompromissoDeDepositoPelaImpressaoDoMovimento) {
  p.executa("delete from venda");
  p.executa("insert into venda (empresa,numero,tipo,cliente,total,data,maquina) values "
            "('LOJA','VN-00000001/a0','1','JOAO',300,curdate(),'a0')");
  recebivel("SICREDI1", QString(), 2, 150, "JOAO", "BOLETO", "VN-00000001/a0-1");
  recebivel("SICREDI1", QString(), 2, 80, "JOAO", "BOLETO", "VN-00000009/a0-1");
  InstalaTelasFinanceiro();
  QStringList paginas;
  DefineJanelaRelatorioFast([&](TRLReport&, const kv::rel::Paginas& P) { paginas << P.Listagem(); });
  SessaoMovimento sm = SessaoMovimentoDoPrograma(SessaoDoPrograma());
  sm.Base.Config.ListaDireitos = {"vendaver", "vendaretroativo", "movimentooutrosver", "movimentovendedorloginver"};
  sm.Base.Modulo = QString::fromLatin1(kModuloNuvem);
  TEstoqueSaida tela(sm);
  tela.Show();
  tela.activateWindow();
  PreviewGeralClick(tela, false);
  const QList<QListWidgetItem*> itens = tela.CbTipoListagem->findItems("Compromisso de depósito", Qt::MatchExactly);
  ASSERT_EQ(itens.size(), 1);
  EXPECT_TRUE(itens[0]->flags() & Qt::ItemIsEnabled);
  tela.CbTipoListagem->setCurrentItem(itens[0]);
  tela.CbTipoListagem->setFocus();
  kvtest::teclaEm(tela.CbTipoListagem, Qt::Key_Return, QStringLiteral("\r"));
  DefineJanelaRelatorioFast({});
  ASSERT_EQ(paginas.size(), 1) << p.roteiro.textos().join('\n').toStdString();
  EXPECT_TRUE(paginas[0].contains("VN-00000001/a0-1"));
  EXPECT_FALSE(paginas[0].contains("VN-00000009/a0-1"));
  for (const char* b : {"BtRecPagRecibo", "BtBoleto", "BtRecPagEditar", "CompromissoDeposito"})
    DefineAcaoMovimento(QString::fromLatin1(b), {});
  DefineAberturaFinanceiro({});
}

// From the customer account centre: its slip button opens the issuing window on
// the customer's open instalments of the account, numbered.
TEST_F(BoletoTela, BoletoPelaVidaDoCliente) {
  parcelasDoJoaoNaVida();
  recebivel("SICREDI1", QString(), 2, 80, "ACME", "BOLETO", "VN-00000009/a0-1");
  kvtest::GuardaGlobal direitos(kvtest::DireitosDoLogado(), QStringList{"vidaverfinanceiro", "vidagerarboleto"});
  p.roteiro.janela(comoJanela<TVidaCliente>([&](TVidaCliente* t) {
    ASSERT_TRUE(t->ContaMostrada());
    ASSERT_TRUE(t->ImBoleto->isEnabled());
    kvtest::clica(t->ImBoleto);
    EXPECT_EQ(t->focusWidget(), t->DbgDebitos);
    t->SaidaClienteClick();
  }));
  p.roteiro.janela({confereAtiva(), pressiona("SaidaBoleto")});
  VidaMostrar("JOAO", "LOJA", QString(), "Caixa", "NAO", QString());
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join('\n').toStdString();
  EXPECT_EQ(linhas("select numerodocumento from recpag where cliente='JOAO' order by recno"), (QStringList{"42", "43"}));
  desinstalaTelasDaVida();
}

// An instalment the account centre listed and another workstation then
// settled takes no slip: only the one still owed is numbered and issued.
TEST_F(BoletoTela, BoletoPelaVidaDoClienteDeixaForaAParcelaBaixadaEmOutraEstacao) {
  parcelasDoJoaoNaVida();
  kvtest::GuardaGlobal direitos(kvtest::DireitosDoLogado(), QStringList{"vidaverfinanceiro", "vidagerarboleto"});
  p.roteiro.janela(comoJanela<TVidaCliente>([&](TVidaCliente* t) {
    ASSERT_TRUE(t->ContaMostrada());
    p.executa("update recpag set tipo='4',datapagamento=curdate(),valorreal=150 where "
              "documento='VN-00000001/a0-2'");
    kvtest::clica(t->ImBoleto);
    t->SaidaClienteClick();
  }));
  p.roteiro.janela({comoJanela<TBoletoBancario>([](TBoletoBancario* j) { EXPECT_EQ(j->DbgRecPag->rowCount(), 1); }),
                    pressiona("SaidaBoleto")});
  VidaMostrar("JOAO", "LOJA", QString(), "Caixa", "NAO", QString());
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
  EXPECT_EQ(linhas("select concat(documento,'|',coalesce(numerodocumento,'')) from recpag where cliente='JOAO' "
                   "order by recno"),
            (QStringList{"VN-00000001/a0-1|42", "VN-00000001/a0-2|"}));
  desinstalaTelasDaVida();
}

// An instalment the account centre listed that "12" then passed to another
// customer (or to the customer's new name) takes no slip from this account: only
// the ones still the shown customer's are numbered and issued, the user told
// which were left out; nothing is issued when none is left.
TEST_F(BoletoTela, BoletoPelaVidaDoClienteDeixaForaAParcelaPassadaAOutroCliente) {
  struct Caso {
    const char* nome;
    QStringList documentos;  // passed to ACME by "12" while the account is shown
    QStringList numerados;   // JOAO's documents then with a slip number
    bool janela;             // the issuing window opens
  };
  const QList<Caso> casos = {
      {"uma das duas", {"VN-00000001/a0-2"}, {"VN-00000001/a0-1|42"}, true},
      {"as duas", {"VN-00000001/a0-1", "VN-00000001/a0-2"}, {}, false},
  };
  kvtest::DuasEstacoes e(p.amb);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from recpag");
    parcelasDoJoaoNaVida();
    kvtest::GuardaGlobal direitos(kvtest::DireitosDoLogado(), QStringList{"vidaverfinanceiro", "vidagerarboleto"});
    p.roteiro.janela(comoJanela<TVidaCliente>([&](TVidaCliente* t) {
      ASSERT_TRUE(t->ContaMostrada());
      for (const QString& d : c.documentos)
        e.B.executa(QStringLiteral("update recpag set cliente='ACME' where documento='%1'").arg(d));
      kvtest::clica(t->ImBoleto);
      t->SaidaClienteClick();
    }));
    if (c.janela)
      p.roteiro.janela(
          {comoJanela<TBoletoBancario>([](TBoletoBancario* j) { EXPECT_EQ(j->DbgRecPag->rowCount(), 1); }),
           pressiona("SaidaBoleto")});
    VidaMostrar("JOAO", "LOJA", QString(), "Caixa", "NAO", QString());
    EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
    EXPECT_EQ(p.roteiro.textos(),
              QStringList{sessao().Apelido() + ", a(s) parcela(s) [" + c.documentos.join("], [") +
                          "] não é(são) mais do cliente [JOAO] (alterada(s) em outra estação) e fica(m) fora dos "
                          "boletos !!!"});
    EXPECT_EQ(linhas("select concat(documento,'|',numerodocumento) from recpag where numerodocumento<>'' and "
                     "numerodocumento<>'BOLETO' order by recno"),
              c.numerados);
    p.roteiro.limpa();
  }
  desinstalaTelasDaVida();
}

// The account centre's slip button, while "12" settles one of the listed
// instalments after the checks passed and before the slips are numbered: the
// numbering reads the instalments on their locked rows and refuses naming the
// settled one, no window opens and no number is drawn, where a slip went out for
// the paid instalment.
TEST_F(BoletoTela, BoletoPelaVidaDoClienteRecusaParcelaBaixadaEmOutraEstacaoAoNumerar) {
  kvtest::DuasEstacoes e(p.amb);
  parcelasDoJoaoNaVida();
  kvtest::GuardaGlobal direitos(kvtest::DireitosDoLogado(), QStringList{"vidaverfinanceiro", "vidagerarboleto"});
  bool feito12 = false;
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    if (feito12 || !Sql.contains(QLatin1String("from recpag")) || !Sql.contains(QLatin1String("for update"))) return 0;
    feito12 = true;
    e.B.executa("update recpag set tipo='4',datapagamento=curdate(),valorreal=150 where documento='VN-00000001/a0-2'");
    return 0;
  });
  p.roteiro.janela(comoJanela<TVidaCliente>([&](TVidaCliente* t) {
    ASSERT_TRUE(t->ContaMostrada());
    kvtest::clica(t->ImBoleto);
    t->SaidaClienteClick();
  }));
  VidaMostrar("JOAO", "LOJA", QString(), "Caixa", "NAO", QString());
  kv::teste::defineFalhaLancamento({});
  EXPECT_TRUE(feito12);
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{sessao().Apelido() + ", o título VN-00000001/a0-2 não está mais em aberto no contas a receber "
                                            "(foi baixado, talvez em outra estação): nenhum boleto foi gerado, emita "
                                            "os boletos de novo !!!"});
  EXPECT_EQ(linhas("select concat(documento,'|',coalesce(numerodocumento,'')) from recpag where cliente='JOAO' "
                   "order by recno"),
            (QStringList{"VN-00000001/a0-1|", "VN-00000001/a0-2|"}));
  desinstalaTelasDaVida();
}

// One slip of each bank that prints or sends the account's operation, issued from the
// window: the operation of the account's settings reaches the slip (ABC Brasil's free
// field is refused without it) and its file.
TEST_F(BoletoTela, OperacaoDaContaNoBoletoDeCadaBanco) {
  struct Banco {
    const char *codigo, *nome, *agencia, *conta, *carteira, *modalidade, *operacao;
    int de, ate;          // where the operation stands: barcode (44) or remittance detail (400)
    const char* esperado;  // what stands there
  };
  const Banco bancos[] = {
      {"246", "ABC BRASIL", "1234-5", "12345678-9", "110", "121", "1234567", 27, 33, "1234567"},
      {"643", "PINE", "1234-5", "012345-7", "112", "", "987654321", 27, 33, "7654321"},
      {"707", "DAYCOVAL", "1234-5", "0123456-7", "116", "", "7654321", 27, 33, "7654321"},
      {"025", "ALFA", "00101-5", "0012345-6", "11", "", "OP1234", 95, 104, "OP1234    "}};
  for (const Banco& b : bancos) {
    SCOPED_TRACE(b.nome);
    p.executa("delete from recpag");
    p.executa(QStringLiteral("insert into banco (codigo,descricao) values ('%1','%2')").arg(b.codigo, b.nome));
    p.executa(QStringLiteral("insert into conta (clienteconta,nomebanco,agencia,numeroconta,codigocedente,cpfcnpj,"
                             "nossonumero,layoutcnab,carteira,modalidadecobrancacedente,operacaodeposito,empresa,"
                             "nomecedente,ativa) values ('CONTA %1','%1','%2','%3','1234567',"
                             "'11222333000181','0','CNAB400','%4','%5','%6','LOJA','Loja Ltda','S')")
                  .arg(b.nome, b.agencia, b.conta, b.carteira, b.modalidade, b.operacao));
    recebivel(QStringLiteral("CONTA ") + b.nome, QString());
    std::shared_ptr<const kv::rel::Paginas> vistas;
    DefineVisualizacaoRelatorio([&](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas> P) { vistas = P; });
    p.roteiro.janela({comoJanela<TBoletoBancario>([&](TBoletoBancario* j) {
                        EXPECT_EQ(QApplication::activeModalWidget(), j);
                        EXPECT_EQ(j->LbBanco->text(), QString::fromLatin1(b.nome));
                      }),
                      foca("CkBoletoLazer"), tecla(Qt::Key_Space), pressiona("SigaBoleto"),
                      comoJanela<TBoletoBancario>([](TBoletoBancario* j) { EXPECT_TRUE(j->isVisible()); }),
                      pressiona("SaidaBoleto")});
    MontaBoletoBancario(sessao(), lista(QStringLiteral("CONTA ") + b.nome), nullptr);
    EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
    EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join('\n').toStdString();
    p.roteiro.limpa();
    ASSERT_TRUE(vistas);
    EXPECT_EQ(vistas->Quantidade(), 1);
    // Where the operation stands: the barcode of the slip, or Alfa's remittance.
    const SessaoFinanceiro s = sessao();
    const boletobancario::ContaBoleto conta = boletobancario::LeContaBoleto(s.Rede, QStringLiteral("CONTA ") + b.nome);
    kvboleto::TKvBoleto boleto;
    boletobancario::PreencheDadosBanco(boleto, conta, s.Rede);
    ASSERT_EQ(boletobancario::MontaTitulosBoletos(s, boleto, conta, QString(), false), 1);
    QString onde;
    if (b.ate - b.de < 9) {
      onde = boleto.Banco().MontarCodigoBarras(*boleto.ListadeBoletos[0]);
    } else {
      const QStringList r = QString::fromLatin1(boleto.MontarRemessa(1)).split(QStringLiteral("\r\n"));
      onde = r.value(1);
    }
    EXPECT_EQ(onde.mid(b.de - 1, b.ate - b.de + 1), QString::fromLatin1(b.esperado)) << onde.toStdString();
  }
}

// A Pine account with wallet 9 is registered through Bradesco: the slip the window
// prints carries Bradesco's barcode and its remittance detail names 237.
TEST_F(BoletoTela, PineCarteiraNovePelaRegraDoBradesco) {
  p.executa("insert into banco (codigo,descricao) values ('643','PINE')");
  p.executa("insert into conta (clienteconta,nomebanco,agencia,numeroconta,codigocedente,cpfcnpj,nossonumero,"
            "layoutcnab,carteira,empresa,nomecedente,ativa) values ('CONTA PINE','PINE','1234-5','012345-7',"
            "'1234567','11222333000181','0','CNAB400','09','LOJA','Loja Ltda','S')");
  recebivel(QStringLiteral("CONTA PINE"), QString());
  std::shared_ptr<const kv::rel::Paginas> vistas;
  DefineVisualizacaoRelatorio([&](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas> P) { vistas = P; });
  p.roteiro.janela({comoJanela<TBoletoBancario>([](TBoletoBancario* j) { EXPECT_EQ(j->LbBanco->text(), "PINE"); }),
                    foca("CkBoletoLazer"), tecla(Qt::Key_Space), pressiona("SigaBoleto"), pressiona("SaidaBoleto")});
  MontaBoletoBancario(sessao(), lista(QStringLiteral("CONTA PINE")), nullptr);
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join('\n').toStdString();
  ASSERT_TRUE(vistas);
  ASSERT_EQ(vistas->Quantidade(), 1);
  // The slip as Bradesco's class builds it for the same account and receivable.
  const SessaoFinanceiro s = sessao();
  const boletobancario::ContaBoleto conta = boletobancario::LeContaBoleto(s.Rede, QStringLiteral("CONTA PINE"));
  kvboleto::TKvBoleto boleto;
  boletobancario::PreencheDadosBanco(boleto, conta, s.Rede);
  EXPECT_EQ(boleto.Banco().TipoCobranca(), kvboleto::cobBancoPineBradesco);
  ASSERT_EQ(boletobancario::MontaTitulosBoletos(s, boleto, conta, QString(), false), 1);
  const QString barras = boleto.Banco().MontarCodigoBarras(*boleto.ListadeBoletos[0]);
  EXPECT_TRUE(barras.startsWith(QStringLiteral("2379"))) << barras.toStdString();
  const QString linha = boleto.Banco().MontarLinhaDigitavel(barras, *boleto.ListadeBoletos[0]);
  EXPECT_TRUE(vistas->Listagem().contains(linha)) << linha.toStdString();
  const QStringList r = QString::fromLatin1(boleto.MontarRemessa(1)).split(QStringLiteral("\r\n"));
  EXPECT_EQ(r.value(1).mid(139, 3), QStringLiteral("237"));
}

// The collections no bank code gives (Caixa SICOB, BicBanco, Bradesco through SICOOB,
// Safra's Bradesco slips, Banco do Brasil through SICOOB, Cresol SC/RS, Unicred SC),
// chosen in the account's register beside its bank: one slip printed and one
// remittance written through the window for each. The slip's digitable line and
// the file are the chosen class's, and the file goes under the account's counter
// (Safra's fourth-digit file number written as its last three).
TEST_F(BoletoTela, CobrancaDeCorrespondenteEscolhidaNaConta) {
  struct Caso {
    ContaCorrespondente conta;
    kvboleto::TKvTipoCobranca tipo;
    const char* bancoDaLinha;  // the slip's bank, the digitable line's first digits
  };
  using namespace kvboleto;
  const Caso casos[] = {
      {{"Caixa SICOB", "104", "CAIXA", "4019-1", "12345-6", "87000012345", "1234567", "SR", "", "CNAB400"},
       cobCaixaSicob,
       "104"},
      // The transmission code the account makes (branch, code, account) fits the header.
      {{"Bic Banco", "320", "BICBANCO", "0001-4", "45-6", "3", "", "09", "019", "CNAB400"}, cobBicBanco, "237"},
      {{"Bradesco SICOOB", "756", "SICOOB", "0123-4", "1234567-8", "1234567", "12", "09", "", "CNAB400"},
       cobBradescoSICOOB,
       "237"},
      {{"Safra Bradesco", "422", "SAFRA", "1234-5", "0123456-7", "12345012345607", "", "09", "", "CNAB400"},
       cobSafraBradesco,
       "237"},
      {{"Banco do Brasil SICOOB", "756", "SICOOB", "0001-1", "23-4", "", "1234567", "1", "", "CNAB240"},
       cobBancoDoBrasilSICOOB,
       "001"},
      {{"cresol sc/rs", "133", "CRESOL", "01234-5", "0012345-6", "1234567", "7654321", "09", "", "CNAB400"},
       cobBancoCresolSCRS,
       "237"},
      {{"Unicred SC", "136", "UNICRED", "0101-5", "1234567-8", "12345678", "", "9", "", "CNAB240"}, cobUnicredSC, "237"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.conta.cobranca);
    contaCorrespondente(c.conta, 999);
    // The slip, printed.
    std::shared_ptr<const kv::rel::Paginas> vistas;
    DefineVisualizacaoRelatorio([&](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas> P) { vistas = P; });
    p.roteiro.janela({foca("CkBoletoLazer"), tecla(Qt::Key_Space), pressiona("SigaBoleto"), pressiona("SaidaBoleto")});
    MontaBoletoBancario(sessao(), lista(QStringLiteral("CORRESP")), nullptr);
    EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
    EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join('\n').toStdString();
    p.roteiro.limpa();
    ASSERT_TRUE(vistas);
    ASSERT_EQ(vistas->Quantidade(), 1);
    // The same account and receivable on the class itself.
    const SessaoFinanceiro s = sessao();
    const boletobancario::ContaBoleto conta = boletobancario::LeContaBoleto(s.Rede, QStringLiteral("CORRESP"));
    EXPECT_EQ(boletobancario::TipoCobrancaDaConta(conta), c.tipo);
    {
      TKvBoleto b;
      boletobancario::PreencheDadosBanco(b, conta, s.Rede);
      ASSERT_EQ(b.Banco().TipoCobranca(), c.tipo);
      ASSERT_EQ(boletobancario::MontaTitulosBoletos(s, b, conta, QString(), false), 1);
      const QString barras = b.Banco().MontarCodigoBarras(*b.ListadeBoletos[0]);
      const QString linha = b.Banco().MontarLinhaDigitavel(barras, *b.ListadeBoletos[0]);
      EXPECT_TRUE(linha.startsWith(QLatin1String(c.bancoDaLinha))) << linha.toStdString();
      EXPECT_TRUE(vistas->Listagem().contains(linha)) << linha.toStdString();
    }
    // The remittance, file 1000 of the account.
    QString arquivo;
    const QByteArray escrito = remessaPelaJanela(QStringLiteral("CORRESP"), &arquivo);
    ASSERT_FALSE(escrito.isEmpty());
    EXPECT_EQ(valor("select numerolote from conta where clienteconta='CORRESP'"), "1000");
    TKvBoleto b;
    const TDateTime agora = AgoraServidor(s.Rede).DataHora;
    b.Relogio = [agora] { return agora; };
    TKvBanco& banco = b.Banco();
    banco.SetTipoCobranca(c.tipo);
    boletobancario::PreencheDadosBanco(b, conta, s.Rede);
    ASSERT_EQ(boletobancario::MontaTitulosBoletos(s, b, conta, QString(), true), 1);
    b.NomeArqRemessa = arquivo;
    EXPECT_EQ(escrito, b.MontarRemessa(1000));
    if (c.tipo == cobSafraBradesco) {
      const QList<QByteArray> l = escrito.split('\n');
      EXPECT_EQ(l.value(0).mid(391, 3), QByteArray("000")) << "file 1000 goes as 000";
    }
  }
}

// The two correspondents whose headers hold the bank's transmission code in a few
// positions take it from the register (Banco do Brasil through SICOOB its
// beneficiary code, BicBanco its agreement): an account with a real branch and
// account writes its file, with that code where the bank reads it.
TEST_F(BoletoTela, CodigoDeTransmissaoDosCorrespondentesPeloCadastro) {
  const struct {
    ContaCorrespondente conta;
    int de, tamanho;
    const char* transmissao;
  } casos[] = {
      {{"Bic Banco", "320", "BICBANCO", "0123-4", "1234567-8", "123", "1234567890", "09", "019", "CNAB400"},
       27,
       10,
       "1234567890"},
      {{"Banco do Brasil SICOOB", "756", "SICOOB", "3069-1", "12345-6", "7654321", "1234567", "1", "", "CNAB240"},
       23,
       7,
       "7654321"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.conta.cobranca);
    contaCorrespondente(c.conta, 4);
    const QByteArray escrito = remessaPelaJanela(QStringLiteral("CORRESP"));
    EXPECT_EQ(escrito.mid(c.de - 1, c.tamanho), QByteArray(c.transmissao));
  }
}

// A payer without a CPF of 11 digits or a CNPJ of 14 stops Unicred's CNAB 240
// remittance, naming the field, instead of going out with kind "0" and zeros; the
// file is not written and the counter stays.
TEST_F(BoletoTela, UnicredRecusaPagadorSemCpfNemCnpj) {
  p.executa("insert into banco (codigo,descricao) values ('136','UNICRED')");
  p.executa("insert into conta (clienteconta,nomebanco,tipocobranca,agencia,numeroconta,codigocedente,carteira,cpfcnpj,"
            "nossonumero,numerolote,layoutcnab,empresa,nomecedente,ativa) values ('UNICRED1','UNICRED','Unicred SC',"
            "'0101-5','1234567-8','12345678','9','11222333000181','0',4,'CNAB240','LOJA','Loja Ltda','S')");
  p.executa("insert into cliente (fantasia,nome,cpf,cgc,endereco,numero,bairro,cidade,uf,cep) values "
            "('ZECA','ZECA SEM DOC','123.456','','Rua B','2','Centro','Florianópolis','SC','88010-000')");
  recebivel(QStringLiteral("UNICRED1"), QString(), 2, 150, QStringLiteral("ZECA"));
  p.roteiro.janela({foca("CkLote"), tecla(Qt::Key_Space), pressiona("SigaBoleto"), pressiona("SaidaBoleto")});
  MontaBoletoBancario(sessao(), lista(QStringLiteral("UNICRED1")), nullptr);
  ASSERT_FALSE(p.roteiro.textos().isEmpty());
  EXPECT_TRUE(p.roteiro.textos().last().contains(QStringLiteral("o CNPJ/CPF do pagador (posições 18 a 33)")))
      << p.roteiro.textos().join('\n').toStdString();
  EXPECT_TRUE(p.roteiro.textos().last().contains(QStringLiteral("\"123456\""))) << p.roteiro.textos().last().toStdString();
  EXPECT_TRUE(QDir(pasta.path() + "/txt").entryList(QDir::Files).isEmpty());
  EXPECT_EQ(valor("select numerolote from conta where clienteconta='UNICRED1'"), "4");
}

}  // namespace
