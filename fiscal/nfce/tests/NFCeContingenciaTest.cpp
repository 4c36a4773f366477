// The later send of the NFC-e issued while the authority could not be reached,
// against the test server and the test authority: notes issued with the
// authority stopped are "NFCEOFFLINE"; with it back, the screen's focused,
// rebuild and period modes and the management menu's batch bring them to
// "Autorizado"; the period mode's CFOP repair keeps the old XML in the backup
// folder; the problem list names what failed; the background re-send waits while
// a batch runs; a note stored as FS-DA is sent by the build and takes the state
// of the authority's answer.
#include <gtest/gtest.h>

#include <tuple>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <memory>

#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/nfce/NFCeAvisoEnvio.h"
#include "fiscal/nfce/NFCeContingencia.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/NFCeReenvio.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "platform/KvAbort.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvLoginTeste.h"

using namespace kvtest::nfce;
using namespace nfcetela;

namespace {

TEST(NFCeContingenciaRegras, LocalizaETiraPeloNumero) {
  QStringList l{"evento: LOJA|a0|VN-00000001/a0 Erro: x", "empresa[LOJA] documento[VN-00000002/a0] y",
                "evento: LOJA|a0|VN-00000001/a0 Erro: z"};
  struct Caso {
    const char* numero;
    int indice;
  };
  for (const Caso& c : {Caso{"VN-00000001/a0", 0}, Caso{"VN-00000002/a0", 1}, Caso{"VN-00000003/a0", -1}, Caso{"", -1},
                        Caso{"VN-00000001", -1}, Caso{"00000002/a0", -1}})
    EXPECT_EQ(LocalizaNaLista(l, QString::fromUtf8(c.numero)), c.indice) << c.numero;
  // A number that begins another's leaves the other's lines.
  QStringList curtos{"evento: LOJA|a0|VN-10 Erro: x", "empresa[LOJA] documento[VN-1] y"};
  TiraDaLista(curtos, QStringLiteral("VN-1"));
  EXPECT_EQ(curtos, QStringList{"evento: LOJA|a0|VN-10 Erro: x"});
  TiraDaLista(l, QStringLiteral("VN-00000001/a0"));
  EXPECT_EQ(l, QStringList{"empresa[LOJA] documento[VN-00000002/a0] y"});
}

TEST(NFCeContingenciaRegras, CondicaoDaEmpresaEDoPeriodo) {
  LoteContingencia l;
  EXPECT_EQ(CondicaoLoteContingencia(l),
            "danfe.tiponfcnfe='NFC' and (danfe.autorizacao='NFCEOFFLINE' or danfe.autorizacao='Pendente "
            "Autorização')");
  l.Empresa = QStringLiteral("LOJA");
  l.Inicio = QStringLiteral("01/03/2024 00:00");
  l.Fim = QStringLiteral("31/03/2024 23:59");
  const QString c = CondicaoLoteContingencia(l);
  EXPECT_TRUE(c.startsWith(QLatin1String(" danfe.empresa='LOJA' and danfe.tiponfcnfe='NFC'"))) << c.toStdString();
  EXPECT_TRUE(c.contains(QLatin1String("m.emissao>='2024-03-01 00:00:00' and m.emissao<'2024-04-01 00:00:00'")))
      << c.toStdString();
  // The day's first place left blank, as the mask hands it over: the day itself.
  l.Inicio = QStringLiteral("5/03/2024 :");
  l.Fim = QStringLiteral(" 5/03/2024 10:00");
  EXPECT_TRUE(CondicaoLoteContingencia(l).contains(
      QLatin1String("m.emissao>='2024-03-05 00:00:00' and m.emissao<'2024-03-05 10:01:00'")))
      << CondicaoLoteContingencia(l).toStdString();
  l.Todas = true;
  EXPECT_FALSE(CondicaoLoteContingencia(l).contains(QLatin1String("m.emissao")));
}

class NFCeContingenciaTest : public NFCe {
protected:
  // The screen's build of the movement, which stops there (its stored note
  // sent, nothing built again); the authorisations it asked for.
  int constroiNaTela(const QString& numero) {
    FluxoNFCe f;
    f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"), numero, QStringLiteral("CONSUMIDOR"),
                        QStringLiteral("codigo"), false, QString());
    p.roteiro.limpa();
    aut->limpaRequisicoes();
    EXPECT_FALSE(kv::guarded([&] { f.CriarEnviar(false); }));  // the build stops: nothing built again
    int enviadas = 0;
    for (const auto& q : aut->requisicoes()) enviadas += q.servico == u"NFeAutorizacao4";
    return enviadas;
  }
  // Sales issued at the till while the authority is stopped: offline notes.
  QStringList emiteOffLine(int primeira, int quantas) {
    aut->para();
    QStringList numeros;
    for (int i = 0; i < quantas; ++i) {
      const QString numero = venda(primeira + i, QStringLiteral("DINHEIRO"));
      p.roteiro.limpa();
      if (p.valor("select nfceformaemissao from configfiscal") != u"8") p.roteiro.respondeContagem();
      p.roteiro.responde(QStringLiteral("SIM"));
      GerarNFCe(QStringLiteral("LOJA"), numero, true);
      EXPECT_EQ(estado(numero), "NFCEOFFLINE") << p.roteiro.textos().join(u'\n').toStdString();
      numeros << numero;
    }
    p.roteiro.limpa();
    aut->inicia();
    return numeros;
  }
  QString estado(const QString& numero) const {
    return p.valor(QStringLiteral("select group_concat(autorizacao) from danfe where numero=") + EntreAspas(numero));
  }
  // The note's copy in the backup folder, where every issued note is kept,
  // holds the authority's protocol once the note is authorised.
  bool autorizadaNoBackup(const QString& numero) const {
    const QString danfe = p.valor(QStringLiteral("select danfe from danfe where numero=") + EntreAspas(numero));
    QFile f(CaminhoPrograma(QStringLiteral("\\nfe\\Backup\\") + danfe + QStringLiteral(".xml")));
    return !danfe.isEmpty() && f.open(QIODevice::ReadOnly) && f.readAll().contains("<cStat>100</cStat>");
  }
  EnvioContingencia envio(ModoContingencia modo) const {
    EnvioContingencia e;
    e.Modo = modo;
    e.Empresa = QStringLiteral("LOJA");
    e.Data = RelogioDaLoja().date();  // the shop's day
    return e;
  }
};

// The period's end is typed to the minute, or to the day, and takes that whole
// minute or day, in the contingency send and in the list of notes alike: a sale
// issued at 23:59:30 of the last day is in it, one of the next day at midnight
// is not.
TEST_F(NFCeContingenciaTest, PeriodoVaiAteOFimDoMinutoDigitado) {
  const struct {
    const char* numero;
    const char* emissao;
  } vendas[] = {{"VN-00009901/a0", "2024-03-01 00:00:00"},
                {"VN-00009902/a0", "2024-03-31 23:59:30"},
                {"VN-00009903/a0", "2024-04-01 00:00:00"},
                {"VN-00009904/a0", "2024-02-29 23:59:59"}};
  for (const auto& v : vendas) {
    p.executa(QStringLiteral("insert into venda (empresa,numero,emissao) values ('LOJA',%1,%2)")
                  .arg(EntreAspas(QLatin1String(v.numero)), EntreAspas(QLatin1String(v.emissao))));
    p.executa(QStringLiteral("insert into danfe (empresa,numero,tiponfcnfe,autorizacao) values "
                             "('LOJA',%1,'NFC','NFCEOFFLINE')")
                  .arg(EntreAspas(QLatin1String(v.numero))));
  }
  LoteContingencia l;
  l.Empresa = QStringLiteral("LOJA");
  for (const auto& [inicio, fim] : {std::pair{"01/03/2024 00:00", "31/03/2024 23:59"},
                                    std::pair{"01/03/2024 :", "31/03/2024 :"}}) {
    l.Inicio = QLatin1String(inicio);
    l.Fim = QLatin1String(fim);
    EXPECT_EQ(p.valor(QStringLiteral("select group_concat(numero order by numero) from danfe where numero like "
                                     "'VN-000099%' and ") +
                      CondicaoLoteContingencia(l)),
              "VN-00009901/a0,VN-00009902/a0")
        << fim;
    FiltroLista lista;
    lista.Status.clear();
    lista.NumeroMovimento = QStringLiteral("VN-000099");
    lista.EmissaoInicio = QLatin1String(inicio);
    lista.EmissaoFim = QLatin1String(fim);
    QString erro;
    EXPECT_EQ(p.valor(QStringLiteral("select group_concat(danfe.numero order by danfe.numero) from danfe ") +
                      CaudaFiltro(lista, &erro)),
              "VN-00009901/a0,VN-00009902/a0")
        << fim << erro.toStdString();
  }
}

// The focused row and the rebuild of a lost XML.
TEST_F(NFCeContingenciaTest, FocadaERemontagemAutorizam) {
  const QStringList n = emiteOffLine(201, 3);
  ASSERT_EQ(p.valor("select nfceformaemissao from configfiscal"), "8");

  // The focused mode refuses a row that is not in contingency.
  FluxoNFCe f;
  p.executa(QStringLiteral("update danfe set autorizacao='Autorizado' where numero=") + EntreAspas(n[2]));
  f.Empresa = QStringLiteral("LOJA");
  f.Numero = n[2];
  f.ListaDocumento();
  f.Lista.Atual = 0;
  EnvioContingencia e = envio(ModoContingencia::Focada);
  p.roteiro.responde(QStringLiteral("NAO"));  // stay offline: nothing is done
  EnviaContingencia(f, e);
  EXPECT_EQ(p.roteiro.ultima().texto, "ana, altere a configuração antes de continuar?");
  EXPECT_EQ(p.valor("select nfceformaemissao from configfiscal"), "8");
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));  // leave offline emission
  EnviaContingencia(f, e);
  EXPECT_EQ(p.roteiro.ultima().texto,
            "ana, esta nota não está pendente de envio para Sefaz, as notas pendentes devem ter status de "
            "contingência!");
  EXPECT_EQ(p.valor("select nfceformaemissao from configfiscal"), "0");

  // The focused offline row is sent as it was signed and printed.
  p.roteiro.limpa();
  f.Numero = n[0];
  f.ListaDocumento();
  f.Lista.Atual = 0;
  const QString xmlOffLine = xmlDe(n[0]);
  const int impressos = trabalhos().size();
  EnviaContingencia(f, e);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(estado(n[0]), "Autorizado");
  EXPECT_TRUE(autorizadaNoBackup(n[0]));
  EXPECT_TRUE(xmlDe(n[0]).contains(QLatin1String("<nfeProc")));
  EXPECT_TRUE(xmlDe(n[0]).contains(QLatin1String("<tpEmis>9</tpEmis>")));
  EXPECT_TRUE(xmlDe(n[0]).contains(xmlOffLine.section(QStringLiteral("<SignatureValue>"), 1).section(u'<', 0, 0)));
  EXPECT_EQ(trabalhos().size(), impressos + 1);

  // The rebuild: a sale numbered offline whose register row was lost.
  const QString nf = p.valor(QStringLiteral("select nf from venda where numero=") + EntreAspas(n[1]));
  p.executa(QStringLiteral("delete from danfe where numero=") + EntreAspas(n[1]));
  EnvioContingencia r = envio(ModoContingencia::Remontar);
  int progresso = 0;
  r.Progresso = [&](int posicao, int) { progresso = std::max(progresso, posicao); };
  EnviaContingencia(f, r);
  EXPECT_EQ(p.roteiro.ultima().texto, "ana, fim de processo verifique os envios no seu arquivo de danfe!")
      << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(estado(n[1]), "Autorizado");
  EXPECT_EQ(p.valor(QStringLiteral("select nf from venda where numero=") + EntreAspas(n[1])), nf);
  EXPECT_EQ(p.valor(QStringLiteral("select notafiscal from danfe where numero=") + EntreAspas(n[1])),
            CompletaZeros(nf.toInt(), 8));
  EXPECT_EQ(progresso, 1);
  EXPECT_FALSE(f.LoteContingencia);
  EXPECT_EQ(aut->notasAutorizadas(), 2);

  // Nothing left to rebuild.
  p.roteiro.limpa();
  EnviaContingencia(f, r);
  EXPECT_EQ(p.roteiro.ultima().texto,
            "ana, não foi encontrado notas nesse período para montagem do xml e envio contingência!");
}

// Notes kept offline, then the company's certificate taken off: each road that
// sends them (the focused row, the day's period, the menu's batch) says the
// certificate is missing, and where to define it, instead of a lost connection;
// the authority is not called and the notes stay offline.
TEST_F(NFCeContingenciaTest, SemCertificadoDizOndeDefinirSemChamarAAutoridade) {
  const QStringList n = emiteOffLine(241, 1);
  p.executa("update configfiscal set caminho='',senha='',serial='',arquivo=null,nfceformaemissao='0'");
  aut->limpaRequisicoes();
  const QStringList aviso{QStringLiteral("ana, a empresa [LOJA] não tem certificado digital definido: defina-o no "
                                         "cadastro da empresa (Tabelas, Relação de empresas do grupo, botão Definir "
                                         "Certificado) !!!")};
  FluxoNFCe f;
  f.Empresa = QStringLiteral("LOJA");
  f.Numero = n[0];
  f.ListaDocumento();
  f.Lista.Atual = 0;
  for (const ModoContingencia modo : {ModoContingencia::Focada, ModoContingencia::Periodo}) {
    SCOPED_TRACE(static_cast<int>(modo));
    p.roteiro.limpa();
    EnvioContingencia e = envio(modo);
    EnviaContingencia(f, e);
    EXPECT_EQ(p.roteiro.textos(), aviso);
  }
  LoteContingencia l;
  l.EmpresaMenu = QStringLiteral("LOJA");
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  EnviaLoteContingencia(SessaoCaixaDosGlobais(SessaoDoPrograma()), nfce::ContextoPrograma(), l);
  EXPECT_EQ(p.roteiro.textos().mid(1), aviso);
  EXPECT_TRUE(aut->requisicoes().empty());
  EXPECT_EQ(estado(n[0]), "NFCEOFFLINE");
}

// The contingency sends work in the session of their flow, or in the one the
// batch is given, whatever the program holds now: its user in their messages,
// and the panel offers the companies of its workstation's table.
TEST_F(NFCeContingenciaTest, ContingenciaSegueASessao) {
  const QStringList n = emiteOffLine(231, 1);
  p.executa("update configfiscal set caminho='',senha='',serial='',arquivo=null");
  const SessaoCaixa caixa = SessaoCaixaDosGlobais(SessaoDoPrograma());
  SessaoPrograma programa = SessaoDoPrograma();
  programa.Maquina = QStringLiteral("07");
  TZConnection* tmp = EscolheConexao(programa.Tmp, programa.Rede);
  tmp->ExecuteDirect(QStringLiteral("drop table if exists tempempresav07"));
  tmp->ExecuteDirect(QStringLiteral("create table tempempresav07 (descricao varchar(60))"));
  tmp->ExecuteDirect(QStringLiteral("insert into tempempresav07 values ('LOJA DA SESSAO')"));
  const QString aviso = QStringLiteral(
      "ana, a empresa [LOJA] não tem certificado digital definido: defina-o no cadastro da empresa (Tabelas, Relação "
      "de empresas do grupo, botão Definir Certificado) !!!");
  {
    kvtest::ProgramaAoContrario contrario;
    FluxoNFCe f(caixa);
    f.Empresa = QStringLiteral("LOJA");
    f.Numero = n[0];
    f.ListaDocumento();
    f.Lista.Atual = 0;
    EnvioContingencia e = envio(ModoContingencia::Focada);
    p.roteiro.limpa();
    EnviaContingencia(f, e);
    ASSERT_FALSE(p.roteiro.textos().isEmpty());
    for (const QString& t : p.roteiro.textos()) EXPECT_TRUE(t.startsWith(QStringLiteral("ana, "))) << t.toStdString();
    LoteContingencia l;
    l.EmpresaMenu = QStringLiteral("LOJA");
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("SIM"));
    EnviaLoteContingencia(caixa, nfce::ContextoPrograma(), l);
    ASSERT_EQ(p.roteiro.textos().size(), 2) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_TRUE(p.roteiro.textos()[0].startsWith(QStringLiteral("ana, deseja realizar o envio das notas off")));
    EXPECT_EQ(p.roteiro.textos()[1], aviso);
    EXPECT_EQ(EmpresasContingencia(programa), QStringList{"LOJA DA SESSAO"});
  }
  EXPECT_EQ(estado(n[0]), "NFCEOFFLINE");
  tmp->ExecuteDirect(QStringLiteral("drop table tempempresav07"));
}

// The period mode: a CFOP rejection rebuilds the note (the old XML kept in the
// backup folder) and another rejection is listed.
TEST_F(NFCeContingenciaTest, PeriodoReparaCfopEListaOsProblemas) {
  const QStringList n = emiteOffLine(211, 3);
  FluxoNFCe f;
  const QString antigo = xmlDe(n[0]);
  const QString chave = SoNumeros(p.valor(QStringLiteral("select danfe from danfe where numero=") + EntreAspas(n[0])));
  ASSERT_EQ(chave.size(), 44);
  aut->programaAutorizacao(539, QStringLiteral("Rejeicao: CFOP nao permitido para o CST informado"));
  aut->programaAutorizacao(100, QStringLiteral("Autorizado o uso da NF-e"));
  aut->programaAutorizacao(100, QStringLiteral("Autorizado o uso da NF-e"));
  aut->programaAutorizacao(226, QStringLiteral("Rejeicao: Codigo da UF do Emitente diverge da UF autorizadora"));

  EnvioContingencia e = envio(ModoContingencia::Periodo);
  e.Sincrono = true;
  p.roteiro.responde(QStringLiteral("SIM"));  // leave offline emission
  p.roteiro.responde(QStringLiteral("NAO"));  // rows left: do not try again
  EnviaContingencia(f, e);
  const QStringList t = p.roteiro.textos();
  ASSERT_FALSE(t.isEmpty());
  EXPECT_EQ(t.value(1), "ana, existem registros não enviados deseja continuar tentando?")
      << t.join(u'\n').toStdString();
  EXPECT_TRUE(t.last().startsWith(QLatin1String("ana, foi encontrado erros segue lista abaixo: \r\n")))
      << t.last().toStdString();
  EXPECT_TRUE(t.last().contains(QStringLiteral("evento: LOJA|")));
  EXPECT_TRUE(t.last().contains(n[2]));
  EXPECT_TRUE(t.last().contains(QLatin1String("diverge da UF")));
  EXPECT_FALSE(t.last().contains(n[0]));

  EXPECT_EQ(estado(n[0]), "Autorizado");
  EXPECT_EQ(estado(n[1]), "Autorizado");
  EXPECT_EQ(estado(n[2]), "NFCEOFFLINE");
  EXPECT_EQ(lerArquivo(CaminhoPrograma(QStringLiteral("\\nfe\\Backup\\cfop-")) + chave + QStringLiteral("-nfe.xml")),
            antigo);
  EXPECT_EQ(p.valor("select nfceformaemissao from configfiscal"), "0");
  EXPECT_FALSE(f.LoteContingencia);

  // The same day again: the row left is sent, and nothing remains.
  p.roteiro.limpa();
  EnviaContingencia(f, e);
  EXPECT_EQ(p.roteiro.ultima().texto, "ana, fim de processo verifique os envios no seu arquivo de danfe!")
      << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(estado(n[2]), "Autorizado");
}

// The stop button between two rows: the run ends with what failed so far and
// the rest left for later.
TEST_F(NFCeContingenciaTest, PararInterrompeEntreAsLinhasComAListaDeProblemas) {
  const QStringList n = emiteOffLine(241, 2);
  p.executa("delete from danfe");
  aut->programaAutorizacao(226, QStringLiteral("Rejeicao: Codigo da UF do Emitente diverge da UF autorizadora"));
  FluxoNFCe f;
  EnvioContingencia e = envio(ModoContingencia::Remontar);
  int respiros = 0;
  e.Respira = [&] {
    if (++respiros == 2) e.Executando = false;  // the stop button, pressed during the first row
  };
  p.roteiro.responde(QStringLiteral("SIM"));  // leave offline emission
  EnviaContingencia(f, e);
  const QString fim = p.roteiro.ultima().texto;
  EXPECT_TRUE(fim.startsWith(QStringLiteral("Processo interrompido pelo usuário"))) << fim.toStdString();
  EXPECT_TRUE(fim.contains(n[0]));
  EXPECT_EQ(estado(n[0]), "NFCEOFFLINE");  // built again, refused, kept for later
  EXPECT_EQ(estado(n[1]), QString());      // not reached
  EXPECT_FALSE(e.Executando);
  EXPECT_FALSE(f.LoteContingencia);
  EXPECT_EQ(p.valor("select nfceformaemissao from configfiscal"), "0");
}

// The offline notes of a DAV and of a service order, kept in os: the screen's
// batch of the day and the menu's batch looked for their movements in venda
// only and sent neither. They are sent as a sale's are.
TEST_F(NFCeContingenciaTest, LotesEnviamNotasDeDavEOrdemDeServico) {
  for (const bool menu : {false, true}) {
    SCOPED_TRACE(menu ? "menu" : "tela");
    const QStringList n = emiteOffLine(menu ? 241 : 243, 2);
    const QStringList os{menu ? QStringLiteral("DAV0000000241") : QStringLiteral("DAV0000000243"),
                         menu ? QStringLiteral("OS-00000242/a0") : QStringLiteral("OS-00000244/a0")};
    for (int i = 0; i < 2; ++i) paraOs(n[i], os[i]);
    p.roteiro.limpa();
    if (menu) {
      LoteContingencia l;
      l.EmpresaMenu = QStringLiteral("LOJA");
      p.roteiro.responde(QStringLiteral("SIM"));
      EnviaLoteContingencia(SessaoCaixaDosGlobais(SessaoDoPrograma()), nfce::ContextoPrograma(), l);
    } else {
      FluxoNFCe f;
      f.Empresa = QStringLiteral("LOJA");
      EnvioContingencia e = envio(ModoContingencia::Periodo);
      e.Sincrono = true;
      p.roteiro.responde(QStringLiteral("SIM"));  // leave offline emission
      EnviaContingencia(f, e);
    }
    for (const QString& numero : os) EXPECT_EQ(estado(numero), "Autorizado") << p.roteiro.textos().join(u'\n').toStdString();
  }
}

// The management menu's batch: the period is both or none; the offline rows are
// sent and the generation settles the rest.
TEST_F(NFCeContingenciaTest, LoteDoMenuEnviaOffLineEPendentes) {
  const QStringList n = emiteOffLine(221, 2);
  LoteContingencia l;
  l.EmpresaMenu = QStringLiteral("LOJA");
  l.Inicio = QStringLiteral("01/03/2024 00:00");
  EXPECT_FALSE(EnviaLoteContingencia(SessaoCaixaDosGlobais(SessaoDoPrograma()), nfce::ContextoPrograma(), l).Executou);
  EXPECT_EQ(p.roteiro.ultima().texto,
            "ana, quando escolher o período defina o início e fim para prosseguir ou deixe os dois campos de data "
            "em branco!");
  // Both days left blank or zero: refused naming the field, never every note sent.
  for (const auto& [inicio, fim, campo] : {std::tuple{"/03/2024 00:00", "/03/2024 23:59", "inicial"},
                                           std::tuple{"00/03/2024 :", "31/03/2024 :", "inicial"},
                                           std::tuple{"01/03/2024 :", "_1/03/2024 :", "final"}}) {
    l.Inicio = QString::fromLatin1(inicio);
    l.Fim = QString::fromLatin1(fim);
    EXPECT_FALSE(EnviaLoteContingencia(SessaoCaixaDosGlobais(SessaoDoPrograma()), nfce::ContextoPrograma(), l).Executou);
    EXPECT_EQ(p.roteiro.ultima().texto,
              QStringLiteral("ana, a data de emissão %1 informada não é válida, verifique!").arg(QLatin1String(campo)));
  }
  l.Fim.clear();
  l.Inicio.clear();

  // A pending row the authority already holds: the generation finds it authorised.
  const QString pendente = venda(223, QStringLiteral("DINHEIRO"));
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));  // leave contingency at the till
  GerarNFCe(QStringLiteral("LOJA"), pendente, true);
  ASSERT_EQ(estado(pendente), "Autorizado") << p.roteiro.textos().join(u'\n').toStdString();
  p.executa(QStringLiteral("update danfe set autorizacao='Pendente Autorização' where numero=") + EntreAspas(pendente));
  p.executa("update configfiscal set nfceformaemissao='8'");

  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  // The background re-send's tick while the batch runs starts nothing.
  kvtest::GuardaEmpresa empresaLocal;
  DefineEmpresaLogada(QStringLiteral("LOJA"));
  bool rodando = false, reenvio = false;
  int passos = 0;
  l.Progresso = [&](int, int) {
    rodando = rodando || LoteContingenciaEmExecucao();
    VerificaReenvioNFCe(SessaoCaixaDosGlobais(SessaoDoPrograma()));
    reenvio = reenvio || ReenvioNFCeEmExecucao();
    ++passos;
  };
  // Whoever counts the notes in contingency is told once the batch ends, before
  // its last word, and then counts none left.
  QStringList contagens;
  QObject ouvinte;
  QObject::connect(&AvisoEnvioNFCe::Instancia(), &AvisoEnvioNFCe::FimDoEnvio, &ouvinte, [&](const QString& e) {
    QString texto;
    MensagemNfcePendente(QStringLiteral("LOJA"), texto);
    contagens << e + u'|' + texto + u'|' + QString::number(p.roteiro.textos().size());
  });
  const qsizetype antes = p.roteiro.textos().size();
  const ResultadoLote r = EnviaLoteContingencia(SessaoCaixaDosGlobais(SessaoDoPrograma()), nfce::ContextoPrograma(), l);
  // Every company's batch (no company chosen): told for any.
  EXPECT_EQ(contagens, QStringList{QStringLiteral("||") + QString::number(antes + 1)});
  EXPECT_TRUE(r.Executou);
  EXPECT_EQ(r.Linhas, 3);
  EXPECT_EQ(r.Problemas, QStringList());
  EXPECT_EQ(p.roteiro.ultima().texto, "Fim do processo!") << p.roteiro.textos().join(u'\n').toStdString();
  for (const QString& x : n) {
    EXPECT_EQ(estado(x), "Autorizado") << x.toStdString();
    EXPECT_TRUE(autorizadaNoBackup(x)) << x.toStdString();
  }
  EXPECT_EQ(estado(pendente), "Autorizado");
  EXPECT_EQ(p.valor("select nfceformaemissao from configfiscal"), "0");
  EXPECT_TRUE(rodando);
  EXPECT_FALSE(reenvio);
  EXPECT_FALSE(LoteContingenciaEmExecucao());
  EXPECT_GT(passos, 3);

  // Nothing left.
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_EQ(EnviaLoteContingencia(SessaoCaixaDosGlobais(SessaoDoPrograma()), nfce::ContextoPrograma(), l).Linhas, 0);
  EXPECT_EQ(p.roteiro.ultima().texto, "Não foi encontrado registros para envio!");
}

// The focused row shown offline at "a0" and sent meanwhile at "12" (its menu or
// its background re-send): "a0" reads the row again once it holds the company's
// send, says the note is not pending and sends nothing again.
TEST_F(NFCeContingenciaTest, FocadaEnviadaEmOutraEstacaoNaoEnviaDeNovo) {
  const QStringList n = emiteOffLine(271, 1);
  p.executa("update configfiscal set nfceformaemissao='0'");
  FluxoNFCe f;
  f.Empresa = QStringLiteral("LOJA");
  f.Numero = n[0];
  f.ListaDocumento();
  f.Lista.Atual = 0;
  ASSERT_EQ(f.Lista.Linha(0).Autorizacao, "NFCEOFFLINE");
  kvtest::DuasEstacoes estacoes(p.amb);
  estacoes.B.executa(QStringLiteral("update danfe set autorizacao='Autorizado' where numero=") + EntreAspas(n[0]));
  aut->limpaRequisicoes();
  p.roteiro.limpa();
  EnvioContingencia e = envio(ModoContingencia::Focada);
  EnviaContingencia(f, e);
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ana, esta nota não está pendente de envio para Sefaz, as notas pendentes "
                                       "devem ter status de contingência!")});
  for (const auto& r : aut->requisicoes()) EXPECT_NE(r.servico, QStringLiteral("NFeAutorizacao4"));
  EXPECT_EQ(estado(n[0]), "Autorizado");
  EXPECT_EQ(f.Lista.Linha(0).Autorizacao, "Autorizado");
}

// The company's notes in contingency being sent at "12": the screen's modes
// and the menu's batch at "a0" are refused with the reason, the background
// re-send leaves its round, and nothing reaches the authority; once "12" is
// done "a0" sends them.
TEST_F(NFCeContingenciaTest, EnvioEmAndamentoEmOutraEstacaoNaoSeRepete) {
  const QStringList n = emiteOffLine(251, 1);
  p.executa("update configfiscal set nfceformaemissao='0'");
  kvtest::DuasEstacoes estacoes(p.amb);
  TTravaRede outra(NomeTravaContingenciaNFCe(QStringLiteral("LOJA")));
  ASSERT_TRUE(outra.Toma(estacoes.B.Rede.get()));
  aut->limpaRequisicoes();
  const QString recusa = QStringLiteral("ana, o envio das notas em contingência da empresa [LOJA] está em andamento "
                                        "em outra estação: aguarde o fim dele e tente de novo.");
  FluxoNFCe f;
  f.Empresa = QStringLiteral("LOJA");
  f.Numero = n[0];
  f.ListaDocumento();
  f.Lista.Atual = 0;
  // Still in contingency here: refused before the emission form is asked about
  // or changed.
  p.executa("update configfiscal set nfceformaemissao='8'");
  {
    p.roteiro.limpa();
    EnvioContingencia e = envio(ModoContingencia::Focada);
    EnviaContingencia(f, e);
    EXPECT_EQ(p.roteiro.textos(), QStringList{recusa});
    EXPECT_EQ(p.valor("select nfceformaemissao from configfiscal"), "8");
  }
  p.executa("update configfiscal set nfceformaemissao='0'");
  for (const ModoContingencia modo : {ModoContingencia::Focada, ModoContingencia::Remontar, ModoContingencia::Periodo}) {
    SCOPED_TRACE(static_cast<int>(modo));
    p.roteiro.limpa();
    EnvioContingencia e = envio(modo);
    EnviaContingencia(f, e);
    EXPECT_EQ(p.roteiro.textos(), QStringList{recusa});
    EXPECT_FALSE(e.Executando);
  }
  LoteContingencia l;
  l.EmpresaMenu = QStringLiteral("LOJA");
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_FALSE(EnviaLoteContingencia(SessaoCaixaDosGlobais(SessaoDoPrograma()), nfce::ContextoPrograma(), l).Executou);
  EXPECT_EQ(p.roteiro.textos().mid(1), QStringList{recusa});
  TNFCeAuto(SessaoCaixaDosGlobais(SessaoDoPrograma()), QStringLiteral("LOJA"))
      .EnviarNFCeContingencia(QStringLiteral("LOJA"));
  EXPECT_TRUE(aut->requisicoes().empty());
  EXPECT_EQ(estado(n[0]), "NFCEOFFLINE");

  outra.Libera();
  p.roteiro.limpa();
  EnvioContingencia e = envio(ModoContingencia::Periodo);
  e.Sincrono = true;
  EnviaContingencia(f, e);
  EXPECT_EQ(estado(n[0]), "Autorizado") << p.roteiro.textos().join(u'\n').toStdString();
}

// The menu's batch at "a0" over every company (its own company "LOJA") while
// "12" sends the notes of company "FILIAL" (its screen, its menu or its
// background re-send hold that company's send): the FILIAL note still pending
// is left on the problem list with the reason and nothing of it reaches the
// authority; once "12" is done the batch takes FILIAL's send itself, and lets
// it go at its end.
TEST_F(NFCeContingenciaTest, LoteDeTodasAsEmpresasRespeitaOEnvioDeOutraEmpresaEmOutraEstacao) {
  const QString pendente = venda(281, QStringLiteral("DINHEIRO"));
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  GerarNFCe(QStringLiteral("LOJA"), pendente, true);
  ASSERT_EQ(estado(pendente), "Autorizado") << p.roteiro.textos().join(u'\n').toStdString();
  const QString doc = EntreAspas(pendente);
  p.executa(QStringLiteral("update danfe set autorizacao='Pendente Autorização',empresa='FILIAL' where numero=") + doc);
  p.executa(QStringLiteral("update venda set empresa='FILIAL' where numero=") + doc);
  p.executa(QStringLiteral("update vendadet set empresa='FILIAL' where numero=") + doc);
  p.executa("update configfiscal set nfceformaemissao='0'");

  kvtest::DuasEstacoes estacoes(p.amb);
  TTravaRede outra(NomeTravaContingenciaNFCe(QStringLiteral("FILIAL")));
  ASSERT_TRUE(outra.Toma(estacoes.B.Rede.get()));
  aut->limpaRequisicoes();
  LoteContingencia l;
  l.EmpresaMenu = QStringLiteral("LOJA");  // l.Empresa empty: every company
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  const ResultadoLote r = EnviaLoteContingencia(SessaoCaixaDosGlobais(SessaoDoPrograma()), nfce::ContextoPrograma(), l);
  EXPECT_TRUE(r.Executou);
  EXPECT_EQ(r.Problemas,
            QStringList{QStringLiteral("empresa[FILIAL] documento[") + pendente +
                        QStringLiteral("] ana, o envio das notas em contingência da empresa [FILIAL] está em andamento "
                                       "em outra estação: aguarde o fim dele e tente de novo.")})
      << p.roteiro.textos().join(u'\n').toStdString();
  for (const auto& q : aut->requisicoes()) {
    EXPECT_NE(q.servico, QStringLiteral("NFeAutorizacao4"));
    EXPECT_NE(q.servico, QStringLiteral("NFeConsultaProtocolo4"));
  }
  EXPECT_EQ(estado(pendente), "Pendente Autorização");
  EXPECT_TRUE(outra.Renova());

  // "12" done: the batch sends it, holding FILIAL's send while it does, and
  // leaves it free.
  outra.Libera();
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  const ResultadoLote r2 = EnviaLoteContingencia(SessaoCaixaDosGlobais(SessaoDoPrograma()), nfce::ContextoPrograma(), l);
  EXPECT_TRUE(r2.Executou);
  for (const QString& x : r2.Problemas) EXPECT_FALSE(x.contains(QLatin1String("em outra estação"))) << x.toStdString();
  EXPECT_TRUE(outra.Toma(estacoes.B.Rede.get()));
}

// The batch at "a0" sends two offline notes of its company; while the first
// is answered its send is lost (its lease ran out) and "12" takes it over: the
// second note is left on the problem list with the reason, never sent by both.
TEST_F(NFCeContingenciaTest, LoteQuePerdeOEnvioDaEmpresaNaoSegueEnviando) {
  const QStringList n = emiteOffLine(291, 2);
  p.executa("update configfiscal set nfceformaemissao='0'");
  kvtest::DuasEstacoes estacoes(p.amb);
  const QString nome = NomeTravaContingenciaNFCe(QStringLiteral("LOJA"));
  TTravaRede outra(nome);
  bool tomou = false;
  aut->defineAntesDeResponder([&](const QString& servico) {
    if (servico != u"NFeAutorizacao4" || tomou) return;
    tomou = true;
    estacoes.B.executa(QStringLiteral("update travarede set validade=utc_timestamp()-interval 1 second, "
                                      "noservidor='outro', conexao=0 where nome='%1'")
                           .arg(nome));
    EXPECT_TRUE(outra.Toma(estacoes.B.Rede.get()));
  });
  aut->limpaRequisicoes();
  LoteContingencia l;
  l.EmpresaMenu = QStringLiteral("LOJA");
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  const ResultadoLote r = EnviaLoteContingencia(SessaoCaixaDosGlobais(SessaoDoPrograma()), nfce::ContextoPrograma(), l);
  aut->defineAntesDeResponder({});
  ASSERT_TRUE(tomou);
  int enviadas = 0;
  for (const auto& q : aut->requisicoes()) enviadas += q.servico == u"NFeAutorizacao4";
  EXPECT_EQ(enviadas, 1);
  EXPECT_EQ(estado(n[0]), "Autorizado");
  EXPECT_EQ(estado(n[1]), "NFCEOFFLINE");
  EXPECT_EQ(r.Problemas,
            QStringList{QStringLiteral("empresa[LOJA] documento[") + n[1] +
                        QStringLiteral("] ana, o envio das notas em contingência da empresa [LOJA] está em andamento "
                                       "em outra estação: aguarde o fim dele e tente de novo.")})
      << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(outra.Renova());
}

// Only offline notes: the first pass sends them all. The NFC-e screen, when open,
// shows a sending window on the authority's status; the batch leaves none open.
TEST_F(NFCeContingenciaTest, LoteSoDeNotasOffLineNaoDeixaAJanelaDeEnvioAberta) {
  const QStringList n = emiteOffLine(231, 1);
  bool janela = false;
  DefineApresentadorProgresso(
      [&](const QString&, const QString& comando, const QString&, int, int) { janela = comando != u"fechar"; });
  auto& nfe = nfce::ContextoPrograma().KvNFCe();
  nfe.OnStatusChange = [&nfe] {
    if (nfe.Status() == 2) MostraProgresso(QStringLiteral("Gerando NFCe..."), QStringLiteral("criar"), {}, 0, 1);
  };
  LoteContingencia l;
  l.EmpresaMenu = QStringLiteral("LOJA");
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  const ResultadoLote r = EnviaLoteContingencia(SessaoCaixaDosGlobais(SessaoDoPrograma()), nfce::ContextoPrograma(), l);
  nfe.OnStatusChange = nullptr;
  DefineApresentadorProgresso({});
  EXPECT_EQ(r.Linhas, 1);
  EXPECT_EQ(estado(n.first()), "Autorizado");
  EXPECT_EQ(p.roteiro.ultima().texto, "Fim do processo!") << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_FALSE(janela);
}

// A note stored as FS-DA is sent by the build instead of built again; its row
// takes the state of the authority's answer (a denial stays a denial), and an
// authorised one prints its DANFE.
TEST_F(NFCeContingenciaTest, FsdaEnviadaPelaConstrucaoTomaOEstadoDaResposta) {
  const QStringList n = emiteOffLine(231, 2);
  p.executa("update danfe set autorizacao='FSDA'");
  p.executa("update configfiscal set nfceformaemissao='0'");
  auto constroi = [&](const QString& numero) {
    FluxoNFCe f;
    f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"), numero, QStringLiteral("CONSUMIDOR"),
                        QStringLiteral("codigo"), false, QString());
    p.roteiro.limpa();
    EXPECT_FALSE(kv::guarded([&] { f.CriarEnviar(false); }));  // the build stops: nothing built again
  };

  const int impressos = trabalhos().size();
  constroi(n[0]);
  EXPECT_EQ(estado(n[0]), "Autorizado") << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(autorizadaNoBackup(n[0]));
  EXPECT_EQ(trabalhos().size(), impressos + 1);  // its DANFE, once
  EXPECT_TRUE(p.roteiro.textos().value(0).startsWith(QStringLiteral("ana, Nota de Contingência com chave de número[")))
      << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(aut->notasAutorizadas(), 1);

  // The authority authorises, the register refuses the new state: the cashier
  // is told the note stays in contingency, never that it was sent with success.
  const QString terceira = emiteOffLine(233, 1).value(0);
  p.executa("update danfe set autorizacao='FSDA'");
  p.executa("update configfiscal set nfceformaemissao='0'");
  p.executa("create trigger recusa_estado_danfe before update on danfe for each row begin if "
            "new.autorizacao<>old.autorizacao then signal sqlstate '45000' set message_text='gravação recusada'; "
            "end if; end");
  constroi(terceira);
  p.executa("drop trigger recusa_estado_danfe");
  EXPECT_EQ(estado(terceira), "FSDA");
  EXPECT_TRUE(p.roteiro.textos().filter(QStringLiteral("sucesso")).isEmpty())
      << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(p.roteiro.textos().last().endsWith(QStringLiteral("a nota continua como contingência[FSDA]. Consulte a "
                                                                "nota para atualizar a situação.")))
      << p.roteiro.textos().join(u'\n').toStdString();

  aut->programaAutorizacao(110, QStringLiteral("Uso Denegado: Irregularidade fiscal do emitente"));
  constroi(n[1]);
  EXPECT_EQ(estado(n[1]), "Denegada") << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(p.roteiro.textos().value(0).endsWith(QStringLiteral("situação na Sefaz: Denegada")))
      << p.roteiro.textos().join(u'\n').toStdString();
}

// A movement whose first register row is a note the authority rejected and
// whose second is its note stored as FS-DA: the build sends the stored note,
// where it read the rejected row, took the movement for one with no note in
// contingency and went on to build it again. The rejected note keeps its
// state, where the answer to the stored note marked it authorised too.
TEST_F(NFCeContingenciaTest, FsdaDepoisDeNotaRejeitadaEnviadaPelaConstrucao) {
  p.executa("update configfiscal set nfceformaemissao='0'");
  const QString numero = emiteOffLine(263, 1).value(0);
  p.executa("update danfe set autorizacao='FSDA' where numero=" + EntreAspas(numero));
  notaAnteriorSemAutorizacao(numero);
  const QString fsda = p.valor("select recno from danfe where autorizacao='FSDA' and numero=" + EntreAspas(numero));
  EXPECT_EQ(constroiNaTela(numero), 1);
  EXPECT_EQ(p.valor("select autorizacao from danfe where recno=" + fsda), "Autorizado")
      << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor("select concat(autorizacao,'|',coalesce(danfe,'')) from danfe where recno=1"), "Rejeitada|");
  EXPECT_TRUE(p.roteiro.textos().value(0).startsWith(QStringLiteral("ana, Nota de Contingência com chave de número[")))
      << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(aut->notasAutorizadas(), 1);
}

// The focused offline note of a movement whose earlier note the authority
// rejected (no key, no XML): the offline note is authorised, the rejected one
// keeps its state and gets no XML, where the answer's note and state were
// written on every row of the movement.
TEST_F(NFCeContingenciaTest, FocadaDepoisDeNotaRejeitadaSoAutorizaANotaEnviada) {
  const QString numero = emiteOffLine(264, 1).value(0);
  notaAnteriorSemAutorizacao(numero);
  p.executa("update configfiscal set nfceformaemissao='0'");
  FluxoNFCe f;
  f.Empresa = QStringLiteral("LOJA");
  f.Numero = numero;
  f.ListaDocumento();
  for (int i = 0; i < f.Lista.Quantidade(); ++i)
    if (f.Lista.Linha(i).Autorizacao == u"NFCEOFFLINE") f.Lista.Atual = i;
  ASSERT_GE(f.Lista.Atual, 0);
  const QString offline = f.Lista.Linha(f.Lista.Atual).Recno;
  EnvioContingencia e = envio(ModoContingencia::Focada);
  EnviaContingencia(f, e);
  EXPECT_EQ(p.valor("select autorizacao from danfe where recno=" + offline), "Autorizado")
      << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor("select concat(autorizacao,'|',coalesce(danfe,''),'|',length(coalesce(xmlx,''))) from danfe "
                    "where recno=1"),
            "Rejeitada||0");
  EXPECT_EQ(aut->notasAutorizadas(), 1);
}

// A note stored as FS-DA that "12" is sending (it holds the company's send):
// the build at "a0" sends nothing and says why, where both read the note in
// contingency and both sent it; once "12" is done "a0" sends it.
TEST_F(NFCeContingenciaTest, FsdaDaConstrucaoSendoEnviadaEmOutraEstacaoNaoSeRepete) {
  p.executa("update configfiscal set nfceformaemissao='0'");
  const QString numero = emiteOffLine(261, 1).value(0);
  p.executa("update danfe set autorizacao='FSDA' where numero=" + EntreAspas(numero));
  kvtest::DuasEstacoes estacoes(p.amb);
  TTravaRede outra(NomeTravaContingenciaNFCe(QStringLiteral("LOJA")));
  ASSERT_TRUE(outra.Toma(estacoes.B.Rede.get()));
  const auto constroi = [&] { return constroiNaTela(numero); };
  EXPECT_EQ(constroi(), 0);
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ana, o envio das notas em contingência da empresa [LOJA] está em andamento "
                                       "em outra estação: aguarde o fim dele e tente de novo.")});
  EXPECT_EQ(estado(numero), "FSDA");
  outra.Libera();
  EXPECT_EQ(constroi(), 1);
  EXPECT_EQ(estado(numero), "Autorizado") << p.roteiro.textos().join(u'\n').toStdString();
}

// A send that holds the company's notes on this workstation's connection (the
// background re-send) building a note stored as FS-DA: the build sends it under
// that send, and the send is still held once the build is done, so "12" does
// not take the company's notes in the middle of it.
TEST_F(NFCeContingenciaTest, FsdaDaConstrucaoSobOEnvioDestaEstacaoNaoLiberaOEnvio) {
  p.executa("update configfiscal set nfceformaemissao='0'");
  const QString numero = emiteOffLine(262, 1).value(0);
  p.executa("update danfe set autorizacao='FSDA' where numero=" + EntreAspas(numero));
  kvtest::DuasEstacoes estacoes(p.amb);
  FluxoNFCe f;
  TTravaRede envio(NomeTravaContingenciaNFCe(QStringLiteral("LOJA")));
  ASSERT_TRUE(envio.Toma(f.Contexto().rede()));
  f.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"), numero, QStringLiteral("CONSUMIDOR"),
                      QStringLiteral("codigo"), false, QString());
  EXPECT_FALSE(kv::guarded([&] { f.CriarEnviar(false); }));
  EXPECT_EQ(estado(numero), "Autorizado") << p.roteiro.textos().join(u'\n').toStdString();
  TTravaRede outra(NomeTravaContingenciaNFCe(QStringLiteral("LOJA")));
  EXPECT_FALSE(outra.Toma(estacoes.B.Rede.get()));
  EXPECT_TRUE(envio.Renova());
  envio.Libera();
  EXPECT_TRUE(outra.Toma(estacoes.B.Rede.get()));
}

// While the authority answers a contingency send at "a0", "12" cancels the note
// (it queried it, found it authorised and cancelled it): each road that sends
// it (the focused row, the day's period, the build of a note stored as FS-DA)
// keeps the cancellation and tells why the answer was not recorded, never
// reporting the send as done, and prints nothing.
TEST_F(NFCeContingenciaTest, NotaCanceladaEmOutraEstacaoDuranteOEnvioFicaCancelada) {
  const QStringList n = emiteOffLine(241, 3);
  kvtest::DuasEstacoes estacoes(p.amb);
  const auto cancelaDuranteOEnvio = [&](const QString& numero) {
    aut->limpaRequisicoes();
    p.roteiro.limpa();
    return std::make_unique<kvtest::AntesDoComando>(
        [this](const QString& sql) {
          if (!sql.contains(QLatin1String("danfe"))) return false;
          for (const auto& r : aut->requisicoes())
            if (r.servico == u"NFeAutorizacao4") return true;
          return false;
        },
        [&estacoes, numero] {
          estacoes.B.executa(QStringLiteral("update danfe set autorizacao='Cancelada' where numero=") +
                             EntreAspas(numero));
        });
  };
  const auto avisada = [&](const QString& numero, const QString& situacao) {
    return p.roteiro.textos().join(u'|').contains(
        QStringLiteral("a NFC-e do movimento [%1] foi cancelada em outra estação enquanto a Sefaz respondia: a "
                       "situação [%2] da resposta não foi gravada !!!")
            .arg(numero, situacao));
  };

  // The focused row.
  p.executa("update configfiscal set nfceformaemissao='0'");
  FluxoNFCe f;
  f.Empresa = QStringLiteral("LOJA");
  f.Numero = n[0];
  f.ListaDocumento();
  f.Lista.Atual = 0;
  const int impressos = trabalhos().size();
  {
    const auto outra = cancelaDuranteOEnvio(n[0]);
    EnvioContingencia e = envio(ModoContingencia::Focada);
    EnviaContingencia(f, e);
    EXPECT_TRUE(outra->disparou());
  }
  EXPECT_EQ(estado(n[0]), "Cancelada");
  EXPECT_TRUE(avisada(n[0], QStringLiteral("Autorizado"))) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(trabalhos().size(), impressos);

  // The day's period: the note stays on the problem list with why.
  p.executa(QStringLiteral("update danfe set autorizacao='Autorizado' where numero=") + EntreAspas(n[2]));
  {
    const auto outra = cancelaDuranteOEnvio(n[1]);
    EnvioContingencia e = envio(ModoContingencia::Periodo);
    e.Sincrono = true;
    p.roteiro.responde(QStringLiteral("NAO"));  // rows left: do not try again
    EnviaContingencia(f, e);
    EXPECT_TRUE(outra->disparou());
  }
  EXPECT_EQ(estado(n[1]), "Cancelada");
  const QStringList t = p.roteiro.textos();
  EXPECT_TRUE(!t.isEmpty() && t.last().startsWith(QLatin1String("ana, foi encontrado erros segue lista abaixo: ")) &&
              avisada(n[1], QStringLiteral("Autorizado")))
      << t.join(u'\n').toStdString();
  EXPECT_EQ(trabalhos().size(), impressos);

  // The build of a note stored as FS-DA.
  p.executa(QStringLiteral("update danfe set autorizacao='FSDA' where numero=") + EntreAspas(n[2]));
  FluxoNFCe g;
  g.MostrarNotaFiscal(QStringLiteral("EstoqueSaida"), QStringLiteral("LOJA"), n[2], QStringLiteral("CONSUMIDOR"),
                      QStringLiteral("codigo"), false, QString());
  {
    const auto outra = cancelaDuranteOEnvio(n[2]);
    EXPECT_FALSE(kv::guarded([&] { g.CriarEnviar(false); }));
    EXPECT_TRUE(outra->disparou());
  }
  EXPECT_EQ(estado(n[2]), "Cancelada");
  EXPECT_TRUE(avisada(n[2], QStringLiteral("Autorizado"))) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(p.roteiro.textos().filter(QStringLiteral("sucesso")).isEmpty());
  EXPECT_EQ(trabalhos().size(), impressos);
}

}  // namespace
