// The receipts of stored sales, compared with golden files: the bytes every raw
// layout sends and the drawing list of every driver layout.

#include "platform/KvRelatorioPaginas.h"
#include "pos/CxGeralReimprimirVendaRegras.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "pos/tests/RecibosTeste.h"

namespace {

using namespace kvtest::recibos;
using kv::impressao::FormatoAlvo;
using kv::impressao::TipoImpressora;

// The raw layouts of the receipt, printed to the "recibo" target (but the last).
const char* const tiposBrutos[] = {"BOBINA",
                                   "BOBINA 12 cm",
                                   "BOBINA 7 cm",
                                   "BOBINA 16 cm",
                                   "BOBINA 10 cm",
                                   "BEMATECH - MP20MI",
                                   "BEMATECH - MP20CI",
                                   "BEMATECH - TERMICA",
                                   "Genérica 48 colunas descrição em 2 linhas",
                                   "BOBINA DIRETO NA IMPRESSORA"};

TEST_F(Recibos, CadaLayoutBrutoEnviaOsBytesEsperados) {
  const auto& tipos = tiposBrutos;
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

TEST_F(Recibos, ALocalizacaoDaBobinaDe10EhDaEmpresaDaVenda) {
  // The branch keeps the same code on another shelf, and its row came first.
  p_.executa("delete from estoque where codigo='00001'");
  p_.executa("insert into estoque (empresa,codigo,descricao,localizacao) values ('FILIAL','00001','Pão','Z9')");
  p_.executa("insert into estoque (empresa,codigo,descricao,localizacao) values ('LOJA','00001','Pão','A1')");
  limpaAlvos();
  ASSERT_TRUE(imprime(QStringLiteral("BOBINA 10 cm")));
  const QStringList jobs = trabalhos(QStringLiteral("recibo"));
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_TRUE(jobs.first().contains(QStringLiteral("00001 |789100        |A1 "))) << jobs.first().toStdString();
  EXPECT_FALSE(jobs.first().contains(QStringLiteral("Z9")));
}

TEST_F(Recibos, CadaLayoutPeloDriverDesenhaAListaEsperada) {
  const char* tipos[] = {"Bobina Térmica 48 colunas",
                         "Bobina Térmica 41 colunas",
                         "Térmica 48 colunas descrição em 2 linhas",
                         "EPSON TM-T20",
                         "BEMATECH - MP4200 2 Linhas",
                         "Papel de cartão de crédito"};
  recebiveis();
  sessao_.Config.FormaPagamentoComprovante = QStringLiteral("CREDIARIO");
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

// A line removed from the stored sale ("R", a movement's document reprinted at
// the till, a service order's item taken off) is no good sold: no receipt
// lists it, where every layout printed it at its price under a total that
// leaves it out. The goods given back are still listed, as such.
TEST_F(Recibos, NenhumReciboListaALinhaRetiradaDaVenda) {
  p_.executa(
      "insert into vendadet (empresa,numero,codigo,codigofornecedor,descricao,detalhada,unidade,qtde,precovenda,"
      "vldesconto,total,data,tipo) values ('LOJA','VN-00000042/24','00009','789900','Leite retirado','','UN',2,6,0,12,"
      "'2024-03-05','R')");
  const char* brutos[] = {"BOBINA",
                          "BOBINA 12 cm",
                          "BOBINA 7 cm",
                          "BOBINA 16 cm",
                          "BOBINA 10 cm",
                          "BEMATECH - MP20MI",
                          "BEMATECH - TERMICA",
                          "Genérica 48 colunas descrição em 2 linhas",
                          "BOBINA DIRETO NA IMPRESSORA"};
  const char* drivers[] = {"Bobina Térmica 48 colunas", "Bobina Térmica 41 colunas",
                           "Térmica 48 colunas descrição em 2 linhas", "EPSON TM-T20", "Papel de cartão de crédito"};
  const auto confere = [](const QString& saida) {
    EXPECT_FALSE(saida.contains(QLatin1String("00009"))) << saida.toStdString();
    EXPECT_FALSE(saida.contains(QLatin1String("Leite"))) << saida.toStdString();
    // The coffee still sold, by its code or its description as the layout prints it.
    EXPECT_TRUE(saida.contains(QLatin1String("00002")) || saida.contains(QLatin1String("torrado")))
        << saida.toStdString();
  };
  for (const char* t : brutos) {
    const QString tipo = QString::fromUtf8(t);
    SCOPED_TRACE(tipo.toStdString());
    limpaAlvos();
    EXPECT_TRUE(imprime(tipo));
    const QStringList jobs =
        trabalhos(tipo == QLatin1String("BOBINA DIRETO NA IMPRESSORA") ? QStringLiteral("lpt1") : QStringLiteral("recibo"));
    ASSERT_EQ(jobs.size(), 1);
    confere(jobs.first());
  }
  for (const char* t : drivers) {
    const QString tipo = QString::fromUtf8(t);
    SCOPED_TRACE(tipo.toStdString());
    limpaAlvos();
    EXPECT_TRUE(imprime(tipo));
    QStringList tudo;
    for (const QStringList& d : kv::impressao::TelaGravadora::Documentos()) tudo << d;
    ASSERT_FALSE(tudo.isEmpty());
    confere(tudo.join(QLatin1Char('\n')));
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
    TCaixaImpressao c(sessao_);
    EXPECT_TRUE(c.AbrirGavetaNaoFiscal(QString::fromUtf8(t)));
    const QStringList jobs = trabalhos(QStringLiteral("recibo"));
    const int esperado = QString::fromUtf8(t).toUpper().contains(QLatin1String("EPSON")) ? 2 : 1;
    ASSERT_EQ(jobs.size(), esperado) << t;
    for (const QString& j : jobs) EXPECT_EQ(j, pulso);
  }
}

// Two counter vouchers a minute apart: each slip and each till movement it writes
// carries the server's time of its own print; so does each receipt of a sale.
TEST_F(Recibos, CadaImpressaoLevaAHoraEmQueEImpressa) {
  const auto contraVale = [this](const QString& documento) {
    TCaixaImpressao c(sessao_);
    EXPECT_TRUE(c.ImprimirContraVale(QStringLiteral("Genérica"), QString(), QStringLiteral("VN-00000042/24"),
                                     QStringLiteral("15,00"), QStringLiteral("Maria Conceição"),
                                     QStringLiteral("José"), documento));
  };
  kvtest::FixaRelogio(QStringLiteral("14/12/2026 18:00:07"));
  contraVale(QStringLiteral("VALE1"));
  kvtest::FixaRelogio(QStringLiteral("14/12/2026 18:01:07"));
  contraVale(QStringLiteral("VALE2"));
  const QStringList jobs = trabalhos(QStringLiteral("recibo"));
  ASSERT_EQ(jobs.size(), 2);
  EXPECT_TRUE(jobs[0].contains(QLatin1String("Data    :14/12/2026  Hora : 18:00"))) << jobs[0].toStdString();
  EXPECT_TRUE(jobs[1].contains(QLatin1String("Data    :14/12/2026  Hora : 18:01"))) << jobs[1].toStdString();
  EXPECT_EQ(p_.linhas("select concat(NumeroDocumento,'|',DataEmissao,'|',DataHoraEmissao) from caixa where "
                      "FormaPagamento='CONTRA VALE' order by recno"),
            (QStringList{"VALE1|2026-12-14|2026-12-14 18:00:07", "VALE2|2026-12-14|2026-12-14 18:01:07"}));

  // And two receipts of the sale.
  limpaAlvos();
  for (const char* hora : {"18:02", "18:03"}) {
    kvtest::FixaRelogio(QStringLiteral("14/12/2026 %1:07").arg(QLatin1String(hora)));
    sessao_.Config.CaixaPapel = QStringLiteral("BOBINA");
    TCaixaImpressao c(sessao_);
    EXPECT_TRUE(c.NotaVenda(QStringLiteral("Venda"), QStringLiteral("VendaDet"), QStringLiteral("LOJA"),
                            vendaRecibo(), QStringLiteral("P"), nullptr, 0, QString(), QString(), QString()));
    c.FormClose();
  }
  const QStringList recibos = trabalhos(QStringLiteral("recibo"));
  ASSERT_EQ(recibos.size(), 2);
  EXPECT_TRUE(recibos[0].contains(QLatin1String("14/12/2026        Hora     : 18:02"))) << recibos[0].toStdString();
  EXPECT_TRUE(recibos[1].contains(QLatin1String("14/12/2026        Hora     : 18:03"))) << recibos[1].toStdString();
}

TEST_F(Recibos, ValesEReconhecimentoDeDivida) {
  relogio();
  TCaixaImpressao c(sessao_);
  EXPECT_TRUE(c.ImprimirTroco(12.5));
  EXPECT_TRUE(c.ImprimirContraVale(QStringLiteral("Genérica"), QString(), QStringLiteral("VN-00000042/24"),
                                   QStringLiteral("15,00"), QStringLiteral("Maria Conceição"), QStringLiteral("José"),
                                   QStringLiteral("VALE")));
  // The term names the sale's client by its register's code and activity.
  // The MP20MI prints it raw on the print object's printer: the default here.
  p_.executa("update cliente set atividade='Varejo' where codigo='000123'");
  EXPECT_TRUE(c.ImprimirReconhecimentoDivida(QStringLiteral("VN-00000042/24"), QStringLiteral("Maria Conceição"),
                                             QStringLiteral("05/04/2024"), 72.90,
                                             QStringLiteral("100,00"), QStringLiteral("BEMATECH - MP20MI")));
  const QStringList jobs = trabalhos(QStringLiteral("recibo"));
  ASSERT_EQ(jobs.size(), 3);
  confereGolden(QStringLiteral("vale_troco"), jobs[0]);
  confereGolden(QStringLiteral("contra_vale"), jobs[1]);
  confereGolden(QStringLiteral("reconhecimento_mp20mi"), jobs[2]);
  EXPECT_EQ(
      p_.valor("select concat(Documento,'|',FormaPagamento,'|',valor) from caixa where FormaPagamento='CONTRA VALE'"),
      QStringLiteral("VN-00000042/24-F00|CONTRA VALE|15.0000"));
  // The thermal kinds append the term to the print's own text without printing;
  // upper case prints nothing. The program's shared memo is not touched.
  kvtest::GuardaGlobal memo{Variaveis->MemoApoio};
  Variaveis->MemoApoio = {QStringLiteral("intocado")};
  c.ImprimirReconhecimentoDivida(QStringLiteral("VN-1"), QStringLiteral("Sem Cadastro"), QString(), 0,
                                 QString(), QStringLiteral("BEMATECH - MP4200TH"));
  EXPECT_TRUE(c.Texto().isEmpty());
  c.ImprimirReconhecimentoDivida(QStringLiteral("VN-1"), QStringLiteral("Sem Cadastro"), QString(), 0,
                                 QString(), QStringLiteral("Bematech - MP4200TH"));
  const QString termo = c.Texto().join(QLatin1Char('\n'));
  EXPECT_TRUE(termo.contains(QStringLiteral("Termo de reconhecimento de dívida"))) << termo.toStdString();
  EXPECT_FALSE(termo.contains(QStringLiteral("cód:")));
  EXPECT_EQ(Variaveis->MemoApoio, QStringList{QStringLiteral("intocado")});
  EXPECT_EQ(trabalhos(QStringLiteral("recibo")).size(), 3);
}

// The service receipt of a service order: the company's full name and address
// from its register, the client's register block, one pair of lines per item
// (the removed ones left out), the totals and the delivery from the latest end
// of service.
TEST_F(Recibos, ComprovanteDeServicoDaOrdem) {
  relogio();
  p_.executa("delete from os");
  p_.executa("delete from osdet");
  p_.executa("delete from empresa where descricao='LOJA'");
  p_.executa("insert into empresa (descricao,telefone,vendadados,empresanomecompleto) values "
             "('LOJA','(71) 3000-0000','Av. Sete 100','Lavanderia Passa Bem')");
  p_.executa("insert into os (empresa,numero,cliente,descontototal,total,observacao) values "
             "('LOJA','OS-00000009/24','Maria Conceição',2,38,'Não usar goma')");
  p_.executa("insert into osdet (empresa,numero,qtde,detalhada,tipo,precovenda,total,terminoservico) values "
             "('LOJA','OS-00000009/24',4,'Camisa social','1',5,20,'2024-03-06 10:00:00'),"
             "('LOJA','OS-00000009/24',2,'Calca jeans','1',10,20,'2024-03-07 16:30:00'),"
             "('LOJA','OS-00000009/24',1,'Vestido removido','R',30,30,'2024-03-09 08:00:00'),"
             "('FILIAL','OS-00000009/24',1,'Da outra loja','1',5,5,'2024-04-01 09:00:00')");
  PrintDos.PrinterName = QStringLiteral("RECIBO");
  TCaixaImpressao c(sessao_);
  ASSERT_TRUE(c.BobinaComprovanteServico(QStringLiteral("OS-00000009/24"), QStringLiteral("LOJA")));
  const QStringList jobs = trabalhos(QStringLiteral("recibo"));
  ASSERT_EQ(jobs.size(), 1);
  QStringList l = jobs[0].split(QStringLiteral("<0A><0D>"));
  for (QString& t : l) t.remove(QLatin1Char('\n'));
  for (const char* linha : {"           Lavanderia Passa Bem", "Av. Sete 100", "Telefone:(71) 3000-0000",
                            "Numero:OS-00000009/24", "Cliente:Maria Conceicao",
                            "Razao Social:Maria da Conceicao Souza", "CPF:123.456.789-09",
                            "Telefone Residencial:(71) 3333-4444", " 4        R$5,00             R$20,00", "Camisa social",
                            " 2        R$10,00             R$20,00", "Calca jeans",
                            "     Data e Hora:09/03/2024 08:00:00"})
    EXPECT_TRUE(l.contains(QString::fromUtf8(linha))) << linha << '\n' << jobs[0].toStdString();
  EXPECT_FALSE(jobs[0].contains(QLatin1String("removido")));
  EXPECT_FALSE(jobs[0].contains(QLatin1String("Telefone Comercial")));
  EXPECT_TRUE(l.contains(QStringLiteral("DESCONTO:                     R$2,00"))) << jobs[0].toStdString();
  EXPECT_TRUE(l.contains(QStringLiteral("TOTAL A PAGAR:                R$38,00"))) << jobs[0].toStdString();
  EXPECT_TRUE(l.contains(QStringLiteral("Obs:Nao usar goma"))) << jobs[0].toStdString();
}

TEST_F(Recibos, MemoPorTipoDeImpressora) {
  // The size marker, the two rows of a long marked text and the page break at 2400.
  QStringList memo{QStringLiteral("TOTAL 10,00#$14"), QStringLiteral("UM TEXTO MARCADO DE TRINTA CHAR#$12")};
  for (int i = 0; i < 80; ++i) memo << QStringLiteral("linha %1").arg(i);
  kv::impressao::DefineIndiceAtual(2);
  for (const char* t : {"cartaocredito", "Elgin", "EPSON TM-T20", "Laser ou Deskjet"}) {
    kv::impressao::TelaGravadora::Documentos().clear();
    EXPECT_TRUE(ConfiguraMemoImpressora(QString::fromUtf8(t), 7, memo));
    ASSERT_EQ(kv::impressao::TelaGravadora::Documentos().size(), 1);
    confereGolden(QStringLiteral("memo_") + QString::fromUtf8(t).replace(QLatin1Char(' '), QLatin1Char('_')),
                  kv::impressao::TelaGravadora::Documentos().first().join(QLatin1Char('\n')));
  }
  // Any other kind: raw lines on PrintDos.
  PrintDos.PrinterName = QStringLiteral("RECIBO");
  EXPECT_TRUE(ConfiguraMemoImpressora(QStringLiteral("Generica"), 0, memo));
  EXPECT_EQ(trabalhos(QStringLiteral("recibo")).size(), 1);
}

// A counter voucher is the customer's credit: when its till movement is not
// stored (the server refuses it, or the amount is no number) the operator is
// told and no voucher is printed; a good amount is stored exactly as typed.
TEST_F(Recibos, ContraValeSoSaiComOLancamentoGravado) {
  relogio();
  const auto contraVale = [this](const QString& valor) {
    TCaixaImpressao c(sessao_);
    return c.ImprimirContraVale(QStringLiteral("Genérica"), QString(), QStringLiteral("VN-00000042/24"), valor,
                                QStringLiteral("Maria Conceição"), QStringLiteral("José"), QStringLiteral("VALE"));
  };
  const auto vales = [this] {
    return p_.linhas("select valor from caixa where FormaPagamento='CONTRA VALE' order by recno");
  };
  p_.executa("delete from caixa where FormaPagamento='CONTRA VALE'");
  {
    p_.executa(
        "create trigger kvtest_caixa_recusa before insert on caixa for each row "
        "signal sqlstate '45000' set message_text='caixa fora do ar'");
    struct Remove {
      kvtest::Partida& p;
      ~Remove() { p.executa("drop trigger if exists kvtest_caixa_recusa"); }
    } remove{p_};
    limpaAlvos();
    EXPECT_FALSE(contraVale(QStringLiteral("15,00")));
    EXPECT_TRUE(trabalhos(QStringLiteral("recibo")).isEmpty());
    ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
    const QString aviso = p_.roteiro.mensagens().back().texto;
    EXPECT_TRUE(aviso.contains(QStringLiteral("não foi gravado no caixa"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QLatin1String("caixa fora do ar"))) << aviso.toStdString();
  }
  for (const char* valor : {"abc", "15,0x", "1e3", ""}) {
    limpaAlvos();
    const size_t antes = p_.roteiro.mensagens().size();
    EXPECT_FALSE(contraVale(QString::fromUtf8(valor))) << valor;
    EXPECT_TRUE(trabalhos(QStringLiteral("recibo")).isEmpty()) << valor;
    EXPECT_EQ(p_.roteiro.mensagens().size(), antes + 1) << valor;
  }
  EXPECT_TRUE(vales().isEmpty());
  limpaAlvos();
  EXPECT_TRUE(contraVale(QStringLiteral("1.234,56")));
  EXPECT_EQ(trabalhos(QStringLiteral("recibo")).size(), 1);
  EXPECT_EQ(vales(), QStringList{QStringLiteral("1234.5600")});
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

// The receipt takes its layout and the workstation's options from the session it
// is printed in, whatever the program's settings say: printed with the program
// set the other way round, on another type (the A4 page, another roll) and the
// option the other way, it is the receipt the session's type and option print,
// byte for byte.
TEST_F(Recibos, OReciboSegueOTipoEAsOpcoesDaSessaoENaoOsDoPrograma) {
  kvtest::ProgramaAoContrario contrario;  // what the cases set in the program comes back with it
  struct Caso {
    const char* tipo;
    const char* opcao;
    const char* linha;  // what the option adds to the receipt
  };
  for (const Caso& c : {Caso{"BEMATECH - MP20MI", "ImprimeDadosClienteMI", "Endereco:Rua Ipe45"},
                        Caso{"BEMATECH - TERMICA", "ImprimeDadosClienteMI", "Endereco:Rua Ipe 45"},
                        Caso{"CARTA RAPIDO COMPRIMIDA", "imprimeassinaturaclientecaixa", "Assinatura    :"}}) {
    const QString tipo = QString::fromUtf8(c.tipo);
    const QStringList opcao{QString::fromLatin1(c.opcao).toLower()};
    for (bool ligada : {false, true}) {
      SCOPED_TRACE(std::string(c.tipo) + (ligada ? " com " : " sem ") + c.opcao);
      sessao_.Config.ListaConfigLocal = ligada ? opcao : QStringList();
      // The program agreeing with the session.
      limpaAlvos();
      CaixaPapel = tipo;
      Variaveis->ListaConfigLocal = sessao_.Config.ListaConfigLocal;
      ASSERT_TRUE(imprime(tipo));
      const QStringList esperado = trabalhos(QStringLiteral("recibo"));
      ASSERT_EQ(esperado.size(), 1);
      EXPECT_EQ(esperado[0].contains(QLatin1String(c.linha)), ligada) << esperado[0].toStdString();
      // The program on another type, the option the other way.
      for (const char* outro : {"A4", "BOBINA 12 cm"}) {
        limpaAlvos();
        CaixaPapel = QString::fromUtf8(outro);
        Variaveis->ListaConfigLocal = ligada ? QStringList() : opcao;
        ASSERT_TRUE(imprime(tipo));
        EXPECT_TRUE(kv::impressao::TelaGravadora::Documentos().isEmpty()) << outro;
        EXPECT_EQ(trabalhos(QStringLiteral("recibo")), esperado) << outro;
      }
    }
  }
}

// The receipt's title and the leaving out of the goods given back come from the
// session too: the program, set the other way round, prints neither the session's
// title nor its choice.
TEST_F(Recibos, TituloETrocaDaSessao) {
  sessao_.Config.titulocaixa = QStringLiteral("Recibo da Sessão");
  kvtest::ProgramaAoContrario contrario;  // what the test sets in the program comes back with it
  limpaAlvos();
  ASSERT_TRUE(imprime(QStringLiteral("BOBINA")));
  QStringList jobs = trabalhos(QStringLiteral("recibo"));
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_TRUE(jobs[0].contains(QLatin1String("Recibo da Sess"))) << jobs[0].toStdString();
  EXPECT_FALSE(jobs[0].contains(QLatin1String("Comprovante de Venda"))) << jobs[0].toStdString();
  EXPECT_FALSE(jobs[0].contains(titulocaixa)) << jobs[0].toStdString();
  for (bool sem : {false, true}) {
    sessao_.Config.vendanotasimplesnaoimprimetroca = sem;
    vendanotasimplesnaoimprimetroca = !sem;
    limpaAlvos();
    ASSERT_TRUE(imprime(QStringLiteral("BEMATECH - MP4200 2 Linhas")));
    QStringList tudo;
    for (const QStringList& d : kv::impressao::TelaGravadora::Documentos()) tudo << d;
    ASSERT_FALSE(tudo.isEmpty());
    EXPECT_EQ(tudo.join(QLatin1Char('\n')).contains(QLatin1String("Bolo de laranja")), !sem)
        << tudo.join(QLatin1Char('\n')).toStdString();
  }
}

// A print object made in a session prints for that session's user, company and
// workstation (its settings and header rows, its currency and company lines),
// whatever the program's logged user, company, workstation and lines are ("ana",
// LOJA, a0, R$ and the bakery's lines here).
TEST_F(Recibos, AImpressaoServeASessaoEmQueFoiFeita) {
  SessaoCaixa filial = sessao_;
  filial.Login.Apelido = QStringLiteral("bia");
  filial.Empresa = QStringLiteral("FILIAL");
  filial.Maquina = QStringLiteral("b2");
  filial.TabelaConfig = QStringLiteral("configgrlb2");
  p_.executa(QStringLiteral("create table configgrlb2 like %1").arg(TabelaConfigMaquina));
  p_.executa(QStringLiteral("insert into configgrlb2 select * from %1").arg(TabelaConfigMaquina));
  p_.executa("update configgrlb2 set TituloCaixa='Recibo da Filial'");
  ExecutaSqlLocal(QStringLiteral("create table cfbalcaob2 like %1").arg(balcao()));
  ExecutaSqlLocal(QStringLiteral("insert into cfbalcaob2 select * from %1").arg(balcao()));
  ExecutaSqlLocal("update cfbalcaob2 set cpf='987.654.321-00', cliente='Consumidor da Filial'");
  p_.executa(
      "insert into venda (empresa,numero,cliente,vendedor,descontototal,total,nf) values "
      "('FILIAL','VN-00000007/24','Maria Conceição','Rita',0,40,'')");
  p_.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,unidade,qtde,precovenda,vldesconto,total,data) values "
      "('FILIAL','VN-00000007/24','00009','Torta de limao','UN',2,20,0,40,'2024-03-05')");

  filial.Config.CaixaPapel = QStringLiteral("BOBINA 12 cm");
  filial.Config.SimboloMoeda = QStringLiteral("US$");
  filial.Config.LinhaEmpresa1 = QStringLiteral("Doceria da Filial");
  filial.Config.LinhaEmpresa2 = QStringLiteral("Av. Central, 9");
  filial.Config.LinhaEmpresa3 = QStringLiteral("Volte logo");
  TCaixaImpressao c(filial);
  EXPECT_TRUE(
      c.Executar({QStringLiteral("VN-00000007/24"), QStringLiteral("Maria Conceição"), QStringLiteral("Rita")}));
  EXPECT_TRUE(c.ImprimirContraVale(QStringLiteral("Genérica"), QString(), QStringLiteral("VN-00000007/24"),
                                   QStringLiteral("5,00"), QStringLiteral("Maria Conceição"), QStringLiteral("Rita"),
                                   QStringLiteral("VALE")));
  const QStringList jobs = trabalhos(QStringLiteral("recibo"));
  ASSERT_EQ(jobs.size(), 2);
  const QString& nota = jobs[0];
  EXPECT_TRUE(nota.contains(QLatin1String("Recibo da Filial"))) << nota.toStdString();
  EXPECT_TRUE(nota.contains(QLatin1String("Nome:Consumidor da Filial"))) << nota.toStdString();
  EXPECT_TRUE(nota.contains(QLatin1String("Torta de limao"))) << nota.toStdString();
  EXPECT_FALSE(nota.contains(QLatin1String("Comprovante de Venda")));
  EXPECT_FALSE(nota.contains(QLatin1String("Bolo de laranja")));
  EXPECT_TRUE(jobs[1].contains(QLatin1String("Operador:bia"))) << jobs[1].toStdString();
  for (const QString& job : jobs) {
    for (const char* linha : {"Doceria da Filial", "Av. Central, 9", "Volte logo"})
      EXPECT_TRUE(job.contains(QLatin1String(linha))) << linha << job.toStdString();
    EXPECT_FALSE(job.contains(QLatin1String("Padaria"))) << job.toStdString();
  }
  EXPECT_TRUE(nota.contains(QLatin1String("US$"))) << nota.toStdString();
  EXPECT_FALSE(nota.contains(QLatin1String(" R$"))) << nota.toStdString();
  EXPECT_EQ(p_.valor("select concat(Empresa,'|',NumeroCaixa,'|',operador) from caixa where "
                     "FormaPagamento='CONTRA VALE'"),
            QStringLiteral("FILIAL|b2|bia"));
  // The program's workstation header row was not written by the print.
  EXPECT_EQ(
      recibo::Registro(sessao_.Local, QStringLiteral("select cliente from ") + balcao())[QStringLiteral("cliente")],
      QString());
}

// The printers, the counter's paper, title and note text, the forms of payment
// signed for and the gourmet blank lines are the session's too: with the program
// set the other way round, each of them set in the program one way and in the
// session the other, the print follows the session. The print keeps its raw
// printer and its document title to itself.
TEST_F(Recibos, ImpressorasTextosEFormasDaSessaoENaoDoPrograma) {
  kvtest::ProgramaAoContrario contrario;  // what the test sets in the program comes back with it
  // The print queue's choice a print leaves.
  kvtest::GuardaGlobal escolhida{IndiceImpressoraEscolhida};
  // The roll of 10 cm goes raw to the session's printer of consumer notes.
  for (bool daSessao : {true, false}) {
    SCOPED_TRACE(daSessao ? "impressora da sessão" : "impressora do programa");
    sessao_.Config.ImpressoraNotaConsumidor = daSessao ? QStringLiteral("LPT1") : QString();
    ImpressoraNotaConsumidor = daSessao ? QString() : QStringLiteral("LPT1");
    kv::impressao::DefineIndicePadrao(0);
    kv::impressao::DefineIndiceAtual(-1);
    limpaAlvos();
    ASSERT_TRUE(imprime(QStringLiteral("BOBINA 10 cm")));
    EXPECT_EQ(trabalhos(QStringLiteral("lpt1")).size(), daSessao ? 1 : 0);
    EXPECT_EQ(trabalhos(QStringLiteral("recibo")).size(), daSessao ? 0 : 1);
  }
  sessao_.Config.ImpressoraNotaConsumidor.clear();
  kv::impressao::DefineIndicePadrao(0);
  // The roll's title is the document's kind; the program's raw printer keeps the
  // name it had.
  PrintDos.PrinterName = QStringLiteral("LPT1");
  limpaAlvos();
  ASSERT_TRUE(imprime(QStringLiteral("BOBINA 16 cm")));
  ASSERT_TRUE(imprime(QStringLiteral("BEMATECH - MP20MI")));
  QStringList jobs = trabalhos(QStringLiteral("recibo"));
  ASSERT_EQ(jobs.size(), 2);
  EXPECT_TRUE(jobs[0].contains(QLatin1String("Venda"))) << jobs[0].toStdString();
  EXPECT_TRUE(trabalhos(QStringLiteral("lpt1")).isEmpty());
  EXPECT_EQ(PrintDos.PrinterName, QStringLiteral("LPT1"));
  PrintDos.PrinterName.clear();

  // The quotation in the session's counter paper, with its title and note text.
  p_.executa(
      "insert into os (empresa,numero,cliente,vendedor,descontototal,total,tipo) values "
      "('LOJA','OR-00000009/24','Maria Conceição','José Vendedor',0,24,'3')");
  p_.executa(
      "insert into osdet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,vldesconto,total,tipo) "
      "values ('LOJA','OR-00000009/24','00001','Pão francês','Pão francês','KG',2,12,0,24,'')");
  sessao_.Config.BalcaoPapel = QStringLiteral("Bobina 12 cm sem Código de Barra");
  sessao_.Config.titulobalcao = QStringLiteral("Orçamento da Sessão");
  sessao_.Config.VendaMemo = QStringLiteral("Trocas com a nota");
  BalcaoPapel = QStringLiteral("Bobina 16 cm");
  titulobalcao = QStringLiteral("Titulo do Programa");
  VendaMemo = QStringLiteral("Memo do Programa");
  limpaAlvos();
  {
    TCaixaImpressao c(sessao_);
    ASSERT_TRUE(c.NotaOrcamento(QStringLiteral("OR-00000009/24"), QStringLiteral("Maria Conceição"),
                                QStringLiteral("José Vendedor"), QStringLiteral("Orçamento"), QStringLiteral("LOJA"),
                                QStringLiteral("Pago em dinheiro")));
  }
  jobs = trabalhos(QStringLiteral("recibo"));
  ASSERT_EQ(jobs.size(), 1);
  for (const char* t : {"Orcamento da Sessao", "Trocas com a nota", "|                    Descricao"})
    EXPECT_TRUE(jobs[0].contains(QLatin1String(t))) << t << jobs[0].toStdString();
  for (const char* t : {"Titulo do Programa", "Memo do Programa"})
    EXPECT_FALSE(jobs[0].contains(QLatin1String(t))) << t;

  // The counter voucher's blank lines before and after: the session's gourmet lines.
  sessao_.Config.gourmetqtdelinhastopo = 3;
  sessao_.Config.gourmetqtdelinhasRodape = 2;
  gourmetqtdelinhastopo = 0;
  gourmetqtdelinhasRodape = 6;
  limpaAlvos();
  {
    TCaixaImpressao c(sessao_);
    ASSERT_TRUE(c.ImprimirContraVale(QStringLiteral("Genérica"), QString(), QStringLiteral("VN-00000042/24"),
                                     QStringLiteral("15,00"), QStringLiteral("Maria Conceição"), QStringLiteral("José"),
                                     QStringLiteral("VALE")));
  }
  jobs = trabalhos(QStringLiteral("recibo"));
  ASSERT_EQ(jobs.size(), 1);
  const QString branco = QStringLiteral(" <0A><0D>\n");
  // (The text lines begin with the empty line that opens the document.)
  EXPECT_TRUE(jobs[0].startsWith(QStringLiteral("<0A><0D>\n") + branco.repeated(4) + QStringLiteral("<0F>")))
      << jobs[0].toStdString();
  EXPECT_TRUE(jobs[0].endsWith(QStringLiteral("-<0A><0D>\n") + branco.repeated(3))) << jobs[0].toStdString();

  // The delivery order has the client sign when its form is one of the session's.
  QStringList impressos;
  auto saidaAntes = kvtest::GuardaGlobal::servico(kv::impressao::Saida, kv::impressao::DefineServicoSaida);
  kv::impressao::ServicoSaida saida;
  saida.imprime = [&](const kv::rel::Paginas& pg, const kv::impressao::Impressora&, int, int, int, QString*) {
    impressos << pg.Listagem();
    return true;
  };
  kv::impressao::DefineServicoSaida(saida);
  for (bool daSessao : {true, false}) {
    SCOPED_TRACE(daSessao ? "forma da sessão" : "forma do programa");
    sessao_.Config.FormaPagamentoAssinatura = daSessao ? QStringLiteral("CONVÊNIO") : QString();
    FormaPagamentoAssinatura = daSessao ? QString() : QStringLiteral("CONVÊNIO");
    impressos.clear();
    TCaixaImpressao c(sessao_);
    EXPECT_TRUE(c.DeliveryTermica(QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QString(),
                                  QStringLiteral("P"), QStringLiteral("RECIBO"), QStringLiteral("Maria Conceição"),
                                  QStringLiteral("Zé Entregas"), 100, 0, 0,
                                  QStringLiteral("CONVÊNIO"), QString(), 1, 40));
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0].contains(QStringLiteral("Ass.: ____________________ Maria Conceição")), daSessao)
        << impressos[0].toStdString();
  }
}

// A stored sale printed while the till holds another sale in progress (a
// reprint from the utilities, or the sale just paid): the layouts take the
// printed sale's client, its code on the 7 cm roll, but the workstation's
// header row keeps the client of the sale in progress, where it was left with
// the printed sale's and the sale in progress, taken up again, went on with it.
TEST_F(Recibos, OClienteDaVendaEmCursoFicaNaEstacaoDepoisDaImpressao) {
  const QString clienteDaEstacao = QStringLiteral("select cliente from ") + balcao();
  const struct {
    const char* Caso;
    std::function<bool()> Imprime;
  } casos[] = {{"reimpressão",
                [this] {
                  relogio();
                  sessao_.Config.CaixaPapel = QStringLiteral("BOBINA 7 cm");
                  const reimpressao::Documento venda =
                      reimpressao::LocalizaDocumento(sessao_, false, QStringLiteral("00000042/24"));
                  return venda.Achou && reimpressao::Reimprime(sessao_, QString(), false, venda, nullptr);
                }},
               {"venda paga", [this] { return imprime(QStringLiteral("BOBINA 7 cm")); }}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    limpaAlvos();
    ExecutaSqlLocal(QStringLiteral("update %1 set cpf='',cliente='Ana da Venda em Curso'").arg(balcao()));
    EXPECT_TRUE(c.Imprime());
    const QStringList jobs = trabalhos(QStringLiteral("recibo"));
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs.first().contains(QLatin1String("Codigo :000123"))) << jobs.first().toStdString();
    EXPECT_EQ(recibo::Registro(sessao_.Local, clienteDaEstacao)[QStringLiteral("cliente")],
              QStringLiteral("Ana da Venda em Curso"));
  }
}

// The consumer (name and CPF) a receipt prints: the one typed at the till for
// the sale just paid, whatever number a payment road left on the header row
// (a captured service order, a detailed payment); for a stored sale reprinted
// while another is being entered, the CPF its fiscal note named, or none, and
// never the consumer typed for the sale in progress.
TEST_F(Recibos, OConsumidorImpressoEhODaVendaImpressa) {
  const char* tipos[] = {"BOBINA 7 cm", "BOBINA 12 cm", "BEMATECH - MP20MI",
                         "Genérica 48 colunas descrição em 2 linhas"};
  const struct {
    const char* Caso;
    bool Reimpressao;
    const char* Destinatario;
    const char* NumeroNoBalcao;
    const char* Impresso;  // the CPF the receipt prints; empty for none
    const char* CpfDoCFe = "";  // the dest of the sale's authorised CF-e SAT
  } casos[] = {
      {"venda paga", false, "", "", CpfDigitado},
      {"venda paga de uma ordem capturada", false, "", "OS-00000007/24", CpfDigitado},
      {"venda paga, nota com destinatário", false, "12345678909", "VN-00000042/24", CpfDigitado},
      {"reimpressão de venda com destinatário", true, "98765432100", "", "98765432100"},
      {"reimpressão de venda sem destinatário", true, "", "", ""},
      {"reimpressão de venda com CF-e SAT", true, "", "", "52998224725", "52998224725"},
      {"venda paga com CF-e SAT", false, "", "", CpfDigitado, "52998224725"},
  };
  for (const auto& c : casos) {
    for (const char* t : tipos) {
      const QString tipo = QString::fromUtf8(t);
      SCOPED_TRACE(std::string(c.Caso) + " / " + t);
      limpaAlvos();
      consumidorDigitado();
      ExecutaSqlLocal(QStringLiteral("update %1 set numero='%2'").arg(balcao(), QLatin1String(c.NumeroNoBalcao)));
      p_.executa(QStringLiteral("update venda set destinatario='%1' where numero='VN-00000042/24'")
                     .arg(QLatin1String(c.Destinatario)));
      p_.executa("delete from danfecfe");
      if (*c.CpfDoCFe)
        p_.executa(QStringLiteral("insert into danfecfe (empresa,numero,xmlautorizado) values ('LOJA',"
                                  "'VN-00000042/24','<CFe><infCFe><dest><CPF>%1</CPF></dest></infCFe></CFe>')")
                       .arg(QLatin1String(c.CpfDoCFe)));
      EXPECT_TRUE(imprimeOuReimprime(tipo, c.Reimpressao));
      const QStringList jobs = trabalhos(QStringLiteral("recibo"));
      ASSERT_EQ(jobs.size(), 1);
      const QString& r = jobs.first();
      if (*c.Impresso) EXPECT_TRUE(r.contains(QLatin1String(c.Impresso))) << r.toStdString();
      if (c.Reimpressao) {
        EXPECT_FALSE(r.contains(QLatin1String(CpfDigitado))) << r.toStdString();
        EXPECT_FALSE(r.contains(QLatin1String("Maria Consumidora"))) << r.toStdString();
        EXPECT_FALSE(r.contains(QLatin1String("Rua da Consumidora"))) << r.toStdString();
        EXPECT_TRUE(r.contains(QStringLiteral("Maria Concei"))) << r.toStdString();
      } else {
        EXPECT_TRUE(r.contains(QLatin1String("Maria Consumidora"))) << r.toStdString();
      }
      // The sale in progress keeps the consumer typed for it.
      const recibo::Registro estacao(sessao_.Local, QStringLiteral("select cpf,cliente from ") + balcao());
      EXPECT_EQ(estacao[QStringLiteral("cpf")], QLatin1String(CpfDigitado));
      EXPECT_EQ(estacao[QStringLiteral("cliente")], QStringLiteral("Maria Consumidora"));
    }
  }
}

// The payments a receipt with no receivables lists: those of the sale just
// paid, as the till's header row holds them; for a stored sale reprinted while
// the till takes another, the money its own till rows took (never another
// document's of the same beginning, nor the change), not the payments typed
// for the sale in progress.
TEST_F(Recibos, OsPagamentosImpressosSaoOsDaVendaImpressa) {
  p_.executa(
      "insert into caixa (empresa,documento,formapagamento,valor) values "
      "('LOJA','VN-00000042/24-F01','DINHEIRO',50),"
      "('LOJA','VN-00000042/24-F02','CHEQUE',72.9),"
      "('LOJA','VN-00000042/24-T0','( - ) Troco',-3),"
      "('LOJA','VN-00000042/241-F01','BOLETO',777),"
      "('FILIAL','VN-00000042/24-F01','CARNE',888)");
  ExecutaSqlLocal(QStringLiteral("update %1 set pagamento1=11,pagamento2=22,forma2='PIX EM CURSO',"
                                 "pagamento3=0,pagamento4=0")
                      .arg(balcao()));
  for (const char* t :
       {"BOBINA 7 cm", "BOBINA 12 cm", "BEMATECH - MP20MI", "CARTA RAPIDO", "CARTA RAPIDO COMPRIMIDA"}) {
    for (const bool reimpressao : {false, true}) {
      SCOPED_TRACE(std::string(t) + (reimpressao ? " / reimpressão" : " / venda paga"));
      limpaAlvos();
      const QString tipo = QString::fromUtf8(t);
      EXPECT_TRUE(imprimeOuReimprime(tipo, reimpressao));
      const QStringList jobs = trabalhos(QStringLiteral("recibo"));
      ASSERT_EQ(jobs.size(), 1);
      const QString& r = jobs.first();
      const QStringList presentes =
          reimpressao ? QStringList{"50,00", "CHEQUE", "72,90"} : QStringList{"11,00", "PIX EM CURSO", "22,00"};
      const QStringList ausentes =
          reimpressao ? QStringList{"PIX EM CURSO", "22,00", "777", "888", "BOLETO"} : QStringList{"CHEQUE", "72,90"};
      for (const QString& e : presentes)
        EXPECT_TRUE(r.contains(e, Qt::CaseInsensitive)) << e.toStdString() << "\n" << r.toStdString();
      for (const QString& e : ausentes)
        EXPECT_FALSE(r.contains(e, Qt::CaseInsensitive)) << e.toStdString() << "\n" << r.toStdString();
    }
  }
}

// A stored sale that left an exchange voucher: the voucher's till movement is
// not one of the payments its reprint lists, as the receipt of the sale just
// paid lists none.
TEST_F(Recibos, AReimpressaoNaoListaOValeTrocaComoPagamento) {
  p_.executa(
      "insert into caixa (empresa,documento,formapagamento,valor,numerodocumento) values "
      "('LOJA','VN-00000042/24-F01','DINHEIRO',50,'PRODUTO'),"
      "('LOJA','VN-00000042/24-F02','CHEQUE',72.9,'PRODUTO'),"
      "('LOJA','VN-00000042/24-F01','VALE TROCA',41.7,'VALE TROCA')");
  for (const char* t :
       {"BOBINA 7 cm", "BOBINA 12 cm", "BEMATECH - MP20MI", "CARTA RAPIDO", "CARTA RAPIDO COMPRIMIDA"}) {
    SCOPED_TRACE(t);
    limpaAlvos();
    EXPECT_TRUE(imprimeOuReimprime(QString::fromUtf8(t), true));
    const QStringList jobs = trabalhos(QStringLiteral("recibo"));
    ASSERT_EQ(jobs.size(), 1);
    const QString& r = jobs.first();
    for (const char* e : {"50,00", "CHEQUE", "72,90"})
      EXPECT_TRUE(r.contains(QLatin1String(e), Qt::CaseInsensitive)) << e << "\n" << r.toStdString();
    for (const char* e : {"VALE TROCA", "41,70"})
      EXPECT_FALSE(r.contains(QLatin1String(e), Qt::CaseInsensitive)) << e << "\n" << r.toStdString();
  }
}

// The roll receipt of the 48-column Bematech prints a second copy, after a
// pause, when a form of the printed sale asks for a signed acknowledgement:
// the stored sale's own forms on a reprint, never those typed for the sale in
// progress at the till.
TEST_F(Recibos, AViaDoComprovanteDaReimpressaoSegueAsFormasDaVendaImpressa) {
  p_.executa(
      "insert into caixa (empresa,documento,formapagamento,valor) values "
      "('LOJA','VN-00000042/24-F01','DINHEIRO',50),('LOJA','VN-00000042/24-F02','CHEQUE',72.9)");
  ExecutaSqlLocal(QStringLiteral("update %1 set pagamento1=11,pagamento2=22,forma2='CREDIARIO',pagamento3=0,"
                                 "pagamento4=0")
                      .arg(balcao()));
  const struct {
    const char* Lista;
    bool Reimpressao;
    int Copias;
  } casos[] = {{"CREDIARIO", false, 2}, {"CREDIARIO", true, 1}, {"CHEQUE", true, 2}, {"CHEQUE", false, 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.Lista) + (c.Reimpressao ? " / reimpressão" : " / venda paga"));
    limpaAlvos();
    sessao_.Config.FormaPagamentoComprovante = QString::fromUtf8(c.Lista);
    const size_t antes = p_.roteiro.mensagens().size();
    EXPECT_TRUE(imprimeOuReimprime(QStringLiteral("BEMATECH - MP20MI"), c.Reimpressao));
    EXPECT_EQ(trabalhos(QStringLiteral("recibo")).size(), size_t(c.Copias));
    size_t pausas = 0;
    for (size_t i = antes; i < p_.roteiro.mensagens().size(); ++i)
      if (p_.roteiro.mensagens()[i].texto.contains(QLatin1String("Pausa para Retirar Documento"))) ++pausas;
    EXPECT_EQ(pausas, size_t(c.Copias - 1));
  }
}

// Another shop's customer bears the sale's customer's name and was entered
// first: every receipt of LOJA's sale, and the debt term, print LOJA's customer
// (its address, CPF and code) as they did before that customer came.
TEST_F(Recibos, OClienteImpressoEhODaEmpresaDaVenda) {
  QStringList tipos;
  for (const char* t : tiposBrutos) tipos << QString::fromUtf8(t);
  tipos.removeLast();  // the direct printer's target holds no "recibo" job
  tipos << "Bobina Térmica 48 colunas" << "Bobina Térmica 41 colunas" << "Térmica 48 colunas descrição em 2 linhas"
        << "EPSON TM-T20" << "BEMATECH - MP4200 2 Linhas";
  sessao_.Config.ListaConfigLocal = {QStringLiteral("imprimedadosclientemi")};
  const auto impressos = [&] {
    QStringList r;
    for (const QString& tipo : tipos) {
      limpaAlvos();
      EXPECT_TRUE(imprime(tipo)) << tipo.toStdString();
      QStringList tudo = trabalhos(QStringLiteral("recibo"));
      for (const QStringList& d : kv::impressao::TelaGravadora::Documentos()) tudo << d;
      r << tipo + QStringLiteral(":\n") + tudo.join(QLatin1Char('\n'));
    }
    limpaAlvos();
    TCaixaImpressao c(sessao_);
    EXPECT_TRUE(c.ImprimirReconhecimentoDivida(QStringLiteral("VN-00000042/24"), QStringLiteral("Maria Conceição"),
                                               QStringLiteral("05/04/2024"), 72.90, QStringLiteral("100,00"),
                                               QStringLiteral("BEMATECH - MP20MI")));
    r << QStringLiteral("termo:\n") + trabalhos(QStringLiteral("recibo")).join(QLatin1Char('\n'));
    return r;
  };
  p_.executa("update cliente set empresa='LOJA' where fantasia='Maria Conceição'");
  const QStringList antes = impressos();
  ASSERT_TRUE(antes.join(QString()).contains(QStringLiteral("Ipe"))) << antes.join(QString()).toStdString();
  clienteDeOutraLojaAntes();
  const QStringList depois = impressos();
  ASSERT_EQ(depois.size(), antes.size());
  for (qsizetype i = 0; i < antes.size(); ++i) EXPECT_EQ(depois[i], antes[i]);
}

}  // namespace
