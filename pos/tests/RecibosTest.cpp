// The receipts of stored sales, compared with golden files: the bytes every raw
// layout sends (control bytes written as <NN>, a line break after each line end)
// and the drawing list of every driver layout. With KV_GRAVA_GOLDEN set the
// files are written instead.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/UntFuncoesImpressao.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvImpressoras.h"
#include "platform/KvTelaImpressao.h"
#include "pos/CxCaixaImp.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

using kv::impressao::FormatoAlvo;
using kv::impressao::TipoImpressora;

QString legivel(const QByteArray& b) {
  QString s;
  for (int i = 0; i < b.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    if (c >= 0x20 && c < 0x7F) s += QLatin1Char(c);
    else s += QStringLiteral("<%1>").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    if (c == 0x0D && i > 0 && b[i - 1] == 0x0A) s += QLatin1Char('\n');
  }
  return s;
}

void confereGolden(const QString& nome, QString obtido) {
  // The 16 cm roll reads the server's clock again: dates and times are compared as marks.
  obtido.replace(DataHoraAtual, QStringLiteral("<DATAHORA>"))
      .replace(DataAtual, QStringLiteral("<DATA>"))
      .replace(HoraAtual, QStringLiteral("<HORA>"));
  const QString arquivo = QStringLiteral(KV_GOLDEN_RECIBOS "/") + nome + QStringLiteral(".txt");
  if (qEnvironmentVariableIsSet("KV_GRAVA_GOLDEN")) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(obtido.toUtf8());
    return;
  }
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
  EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), obtido.toStdString()) << nome.toStdString();
}

class Recibos : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    ASSERT_TRUE(dir_.isValid());
    DefinePausaImpressao([](int) {});
    kv::impressao::DefineLeitorCups({});
    kv::impressao::DefineAlvos(
        {{QStringLiteral("RECIBO"), TipoImpressora::Arquivo, dir_.filePath(QStringLiteral("recibo/r.prn")),
          FormatoAlvo::Bruto},
         {QStringLiteral("LPT1"), TipoImpressora::Arquivo, dir_.filePath(QStringLiteral("lpt1/r.prn")),
          FormatoAlvo::Bruto},
         {QStringLiteral("Térmica Balcão"), TipoImpressora::Arquivo, dir_.filePath(QStringLiteral("termica/r.pdf"))}});
    kv::impressao::DefineIndicePadrao(0);
    kv::impressao::DefineIndiceAtual(-1);
    kv::impressao::GravaTelas();
    PrintDos.PrinterName.clear();
    LinhaEmpresa1 = QStringLiteral("Padaria São João Ltda");
    LinhaEmpresa2 = QStringLiteral("Rua das Acácias, 120 - Centro");
    LinhaEmpresa3 = QStringLiteral("Obrigado pela preferência!");
    DataAtual = QStringLiteral("05/03/2024");
    HoraAtual = QStringLiteral("14:30");
    DataHoraAtual = QStringLiteral("05/03/2024 14:30:00");
    SimboloMoeda = QStringLiteral("R$");
    ApelidoLogado = QStringLiteral("ana");
    EmpresaLogada = QStringLiteral("LOJA");
    VendedorVenda = QStringLiteral("José Vendedor");
    ClienteVenda = QStringLiteral("Maria Conceição");
    FormaPagamentoComprovante = QString();
    titulocaixa = QStringLiteral("Comprovante de Venda");
    p_.executa("delete from venda");
    p_.executa("delete from vendadet");
    p_.executa("delete from recpag");
    p_.executa(QStringLiteral("update %1 set TituloCaixa='Comprovante de Venda', Fiscal01='Volte sempre', "
                              "Fiscal02='', Fiscal03='', caixaviasvenda=1")
                   .arg(TabelaConfigMaquina));
    TabelaBalcaoMaquina = QStringLiteral("cfbalcao") + NumeroMaquina;
    p_.modulo->CriaLocMaqCfBalcao(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
    ExecutaSqlLocal(QStringLiteral("delete from %1").arg(TabelaBalcaoMaquina));
    ExecutaSqlLocal(QStringLiteral("insert into %1 (cpf,cliente,endereco,PAGAMENTO1,PAGAMENTO2,forma2) values "
                                   "('','','',50,72.9,'CARTÃO CRÉDITO')")
                        .arg(TabelaBalcaoMaquina));
    p_.executa(
        "insert into cliente (fantasia,nome,cpf,endereco,numero,bairro,cidade,uf,cep,foneresidencial,codigo) "
        "values ('Maria Conceição','Maria da Conceição Souza','123.456.789-09','Rua Ipê','45','Jardim',"
        "'Salvador','BA','40000-000','(71) 3333-4444','000123')");
    p_.executa(
        "insert into venda (empresa,numero,cliente,vendedor,descontototal,total,nf) values "
        "('LOJA','VN-00000042/24','Maria Conceição','José Vendedor',5,122.9,'')");
    p_.executa(
        "insert into vendadet (empresa,numero,codigo,codigofornecedor,descricao,detalhada,unidade,qtde,"
        "precovenda,vldesconto,total,data) values "
        "('LOJA','VN-00000042/24','00001','789100','Pão francês crocante','','KG',2.5,12,0,30,'2024-03-05'),"
        "('LOJA','VN-00000042/24','00002','789200','Café torrado e moído extra forte 500g','','UN',3,27.5,"
        "5,77.5,'2024-03-05'),"
        "('LOJA','VN-00000042/24','00003','789300','Bolo de laranja','[Troca]','UN',1,20.4,0,20.4,"
        "'2024-03-05'),"
        "('LOJA','VN-00000042/24','00004','','Brinde','','UN',0,0,0,0,'2024-03-05')");
  }
  void TearDown() override {
    kv::impressao::DefineAlvos({});
    kv::impressao::DefineFabricaTela({});
  }

  void recebiveis() {
    p_.executa(
        "insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,valororiginal,valorreal,"
        "datavencimento,tipo) values "
        "('LOJA','VN-00000042/24-F01','Maria Conceição','DINHEIRO',50,50,50,'2024-03-05','4'),"
        "('LOJA','VN-00000042/24-F02','Maria Conceição','CREDIÁRIO',36.45,36.45,0,'2024-04-05','2'),"
        "('LOJA','VN-00000042/24-F03','Maria Conceição','CREDIÁRIO',36.45,36.45,0,'2024-05-05','2')");
  }
  void comCpf() {
    ExecutaSqlLocal(QStringLiteral("update %1 set cpf='123.456.789-09', cliente='Maria Consumidora', endereco='%2'")
                        .arg(TabelaBalcaoMaquina, QString(130, QLatin1Char('E'))));
  }

  // The jobs a target received, in order, as readable text.
  QStringList trabalhos(const QString& alvo) {
    QStringList l;
    const QDir d(dir_.filePath(alvo));
    for (const QString& f : d.entryList(QDir::Files, QDir::Name)) {
      QFile a(d.filePath(f));
      a.open(QIODevice::ReadOnly);
      l << legivel(a.readAll());
    }
    return l;
  }
  void limpaAlvos() {
    for (const char* a : {"recibo", "lpt1"}) QDir(dir_.filePath(QLatin1String(a))).removeRecursively();
    kv::impressao::TelaGravadora::Documentos().clear();
  }
  static void relogio() {
    DataAtual = QStringLiteral("05/03/2024");
    HoraAtual = QStringLiteral("14:30");
    DataHoraAtual = QStringLiteral("05/03/2024 14:30:00");
  }
  bool imprime(const QString& tipo, double troco = 0) {
    relogio();
    CaixaPapel = tipo;
    TCaixaImpressao c;
    const bool ok = c.NotaVenda(QStringLiteral("Venda"), QStringLiteral("VendaDet"), QStringLiteral("LOJA"),
                                QStringLiteral("VN-00000042/24"), QStringLiteral("P"), nullptr, troco, QString(),
                                QString(), QString());
    c.FormClose();
    return ok;
  }

  kvtest::Partida p_;
  QTemporaryDir dir_;
  kvtest::GuardaGlobal papel_{CaixaPapel}, l1_{LinhaEmpresa1}, l2_{LinhaEmpresa2}, l3_{LinhaEmpresa3},
      comp_{FormaPagamentoComprovante}, tit_{titulocaixa}, balcao_{TabelaBalcaoMaquina}, cli_{ClienteVenda},
      ven_{VendedorVenda};
};

TEST_F(Recibos, CadaLayoutBrutoEnviaOsBytesEsperados) {
  const char* tipos[] = {"BOBINA",
                         "BOBINA 12 cm",
                         "BOBINA 7 cm",
                         "BOBINA 16 cm",
                         "BOBINA 10 cm",
                         "BEMATECH - MP20MI",
                         "BEMATECH - MP20CI",
                         "BEMATECH - TERMICA",
                         "Genérica 48 colunas descrição em 2 linhas",
                         "BOBINA DIRETO NA IMPRESSORA"};
  for (bool cpf : {false, true}) {
    if (cpf) comCpf();
    for (bool receber : {false, true}) {
      if (receber) recebiveis();
      for (const char* t : tipos) {
        const QString tipo = QString::fromUtf8(t);
        SCOPED_TRACE(tipo.toStdString());
        limpaAlvos();
        EXPECT_TRUE(imprime(tipo, 27.1));
        const QString alvo =
            tipo == QLatin1String("BOBINA DIRETO NA IMPRESSORA") ? QStringLiteral("lpt1") : QStringLiteral("recibo");
        const QStringList jobs = trabalhos(alvo);
        ASSERT_EQ(jobs.size(), 1);
        QString nome = tipo;
        nome.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char('-'));
        confereGolden(
            nome + (cpf ? QStringLiteral("_cpf") : QString()) + (receber ? QStringLiteral("_recpag") : QString()),
            jobs.first());
      }
    }
    p_.executa("delete from recpag");
  }
}

TEST_F(Recibos, CadaLayoutPeloDriverDesenhaAListaEsperada) {
  const char* tipos[] = {"Bobina Térmica 48 colunas",
                         "Bobina Térmica 41 colunas",
                         "Térmica 48 colunas descrição em 2 linhas",
                         "EPSON TM-T20",
                         "BEMATECH - MP4200 2 Linhas",
                         "Papel de cartão de crédito"};
  recebiveis();
  FormaPagamentoComprovante = QStringLiteral("CREDIARIO");
  for (const char* t : tipos) {
    const QString tipo = QString::fromUtf8(t);
    SCOPED_TRACE(tipo.toStdString());
    limpaAlvos();
    EXPECT_TRUE(imprime(tipo, 27.1));
    QStringList tudo;
    for (const QStringList& d : kv::impressao::TelaGravadora::Documentos()) tudo << d << QStringLiteral("--");
    ASSERT_FALSE(tudo.isEmpty());
    QString nome = tipo;
    nome.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char('-'));
    confereGolden(QStringLiteral("driver_") + nome, tudo.join(QLatin1Char('\n')));
  }
}

TEST_F(Recibos, TiposSemLayoutViasEEspacos) {
  // " BOBINA 12 cm " selects the 12 cm layout; " A5 ", "BOBINA 15 cm" and an empty type print nothing.
  EXPECT_TRUE(imprime(QStringLiteral(" BOBINA 12 cm ")));
  EXPECT_EQ(trabalhos(QStringLiteral("recibo")).size(), 1);
  for (const char* t : {" A5 ", "BOBINA 15 cm", ""}) {
    limpaAlvos();
    EXPECT_TRUE(imprime(QString::fromUtf8(t)));
    EXPECT_TRUE(trabalhos(QStringLiteral("recibo")).isEmpty()) << t;
    EXPECT_TRUE(kv::impressao::TelaGravadora::Documentos().isEmpty()) << t;
  }
  // Three copies: three jobs of the same sale, the 10 cm roll included.
  p_.executa(QStringLiteral("update %1 set caixaviasvenda=3").arg(TabelaConfigMaquina));
  for (const char* t : {"BOBINA 12 cm", "BOBINA 10 cm"}) {
    limpaAlvos();
    EXPECT_TRUE(imprime(QString::fromUtf8(t)));
    const QStringList jobs = trabalhos(QStringLiteral("recibo"));
    ASSERT_EQ(jobs.size(), 3) << t;
    EXPECT_EQ(jobs[0], jobs[2]) << t;
    EXPECT_TRUE(jobs[2].contains(QLatin1String("00002"))) << t;
  }
}

TEST_F(Recibos, GavetaEnviaOPulsoUmaVezOuDuasNaEpson) {
  const QString pulso = QStringLiteral("<1B>p<00><0A>d<0A><0D>\n");
  for (const char* t : {"EPSON TM-T20", "epson tm-t81", "Bobina Térmica 48 colunas", ""}) {
    limpaAlvos();
    TCaixaImpressao c;
    EXPECT_TRUE(c.AbrirGavetaNaoFiscal(QString::fromUtf8(t)));
    const QStringList jobs = trabalhos(QStringLiteral("recibo"));
    const int esperado = QString::fromUtf8(t).toUpper().contains(QLatin1String("EPSON")) ? 2 : 1;
    ASSERT_EQ(jobs.size(), esperado) << t;
    for (const QString& j : jobs) EXPECT_EQ(j, pulso);
  }
}

TEST_F(Recibos, ValesEReconhecimentoDeDivida) {
  relogio();
  TCaixaImpressao c;
  EXPECT_TRUE(c.ImprimirTroco(QStringLiteral("12,5")));
  EXPECT_TRUE(c.ImprimirContraVale(QStringLiteral("Genérica"), QString(), QStringLiteral("VN-00000042/24"),
                                   QStringLiteral("15,00"), QStringLiteral("Maria Conceição"), QStringLiteral("José"),
                                   QStringLiteral("VALE")));
  CodigoClienteEscolhido = QStringLiteral("000123");
  AtividadeClienteEscolhido = QStringLiteral("Varejo");
  PrintDos.PrinterName = QStringLiteral("RECIBO");
  EXPECT_TRUE(c.ImprimirReconhecimentoDivida(QStringLiteral("VN-00000042/24"), QStringLiteral("Maria Conceição"),
                                             QStringLiteral("05/04/2024"), QStringLiteral("72,90"),
                                             QStringLiteral("100,00"), QStringLiteral("BEMATECH - MP20MI")));
  const QStringList jobs = trabalhos(QStringLiteral("recibo"));
  ASSERT_EQ(jobs.size(), 3);
  confereGolden(QStringLiteral("vale_troco"), jobs[0]);
  confereGolden(QStringLiteral("contra_vale"), jobs[1]);
  confereGolden(QStringLiteral("reconhecimento_mp20mi"), jobs[2]);
  EXPECT_EQ(
      p_.valor("select concat(Documento,'|',FormaPagamento,'|',valor) from caixa where FormaPagamento='CONTRA VALE'"),
      QStringLiteral("VN-00000042/24-F00|CONTRA VALE|15.0000"));
  // The memo version appends the term without printing; upper case prints nothing.
  Variaveis->MemoApoio.clear();
  c.ImprimirReconhecimentoDivida(QStringLiteral("VN-1"), QStringLiteral("Sem Cadastro"), QString(), QString(),
                                 QString(), QStringLiteral("BEMATECH - MP4200TH"));
  EXPECT_TRUE(Variaveis->MemoApoio.isEmpty());
  c.ImprimirReconhecimentoDivida(QStringLiteral("VN-1"), QStringLiteral("Sem Cadastro"), QString(), QString(),
                                 QString(), QStringLiteral("Bematech - MP4200TH"));
  EXPECT_FALSE(Variaveis->MemoApoio.join(QLatin1Char('\n')).contains(QLatin1String("cód:")));
  EXPECT_EQ(trabalhos(QStringLiteral("recibo")).size(), 3);
}

TEST_F(Recibos, MemoPorTipoDeImpressora) {
  // The size marker, the two rows of a long marked text and the page break at 2400.
  QStringList memo{QStringLiteral("TOTAL 10,00#$14"), QStringLiteral("UM TEXTO MARCADO DE TRINTA CHAR#$12")};
  for (int i = 0; i < 80; ++i) memo << QStringLiteral("linha %1").arg(i);
  kv::impressao::DefineIndiceAtual(2);
  for (const char* t : {"cartaocredito", "Elgin", "EPSON TM-T20", "Laser ou Deskjet"}) {
    kv::impressao::TelaGravadora::Documentos().clear();
    EXPECT_TRUE(ConfiguraMemoImpressora(QString::fromUtf8(t), 7, &memo));
    ASSERT_EQ(kv::impressao::TelaGravadora::Documentos().size(), 1);
    confereGolden(QStringLiteral("memo_") + QString::fromUtf8(t).replace(QLatin1Char(' '), QLatin1Char('_')),
                  kv::impressao::TelaGravadora::Documentos().first().join(QLatin1Char('\n')));
  }
  // Any other kind: raw lines on PrintDos.
  PrintDos.PrinterName = QStringLiteral("RECIBO");
  EXPECT_TRUE(ConfiguraMemoImpressora(QStringLiteral("Generica"), 0, &memo));
  EXPECT_EQ(trabalhos(QStringLiteral("recibo")).size(), 1);
}

TEST_F(Recibos, ImpressoraQueNaoAbreEAvisadaEAVendaContinuaGuardada) {
  kv::impressao::DefineAlvos(
      {{QStringLiteral("RECIBO"), TipoImpressora::Dispositivo, dir_.filePath(QStringLiteral("nao/existe/lp0"))}});
  kv::impressao::DefineIndicePadrao(0);
  p_.roteiro.responde(QStringLiteral("NAO"));
  EXPECT_FALSE(imprime(QStringLiteral("BOBINA 12 cm")));
  ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(p_.roteiro.mensagens().back().texto.contains(QLatin1String("Reimprimir Venda")));
  EXPECT_EQ(p_.valor("select count(*) from venda where numero='VN-00000042/24'"), QStringLiteral("1"));
}

}  // namespace
