// What the counter writes: the note sent to the till under an "OR" number,
// brought back and sent again under the same number, then captured and paid at
// the till with its payment split; the quotation saved, brought back and
// replaced or kept; the advance payment of a quotation; and a failure injected
// in any of these postings leaving none of its rows.
#include <gtest/gtest.h>

#include <QScopeGuard>

#include "db/UntFuncoesSql_Lancamento.h"
#include "pos/CxArq.h"
#include "pos/CxBalcaoRegras.h"
#include "pos/CxCaixaCapturaRegras.h"
#include "platform/KvTelaImpressao.h"
#include "pos/tests/BalcaoPreviaTeste.h"
#include "pos/tests/ConflitoEmCadaComandoTeste.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "products/tests/CaixaProdutoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

struct VisaoMuda : VisaoCaixaMuda {};

class BalcaoLancamentoTest : public BalcaoPreviaTeste {
protected:
  // Two items (10 x 2 and 20 x 1), 30,00 split 10 in cash and 20 on the card.
  void notaPronta() {
    balcao("10", 2);
    balcao("20", 1);
    abre();
    previa.Valores.Pagamento[1] = 10;
    previa.Valores.Pagamento[2] = 20;
    previa.Valores.Forma[2] = QStringLiteral("CARTAO");
    previa.Observacoes = QStringLiteral("entregar às 18h d'água");
    ASSERT_TRUE(ConfirmaPrevia(venda, previa, config, hoje).Confirmada) << textos().join('|').toStdString();
  }
  QStringList transito() const {
    return linhas("select numero,cliente,vendedor,origem,tipovenda,concat(cast(total as double)),"
                  "concat(cast(pagamento1 as double)),forma2,concat(cast(pagamento2 as double)),data2,data3,"
                  "observacoes,maquina from transito order by numero");
  }
  QStringList ittrans() const {
    return linhas("select numero,codigo,tipo,concat(cast(qtde as double)),concat(cast(total as double)),empresa "
                  "from ittrans order by recno");
  }
  QStringList contagens(const QStringList& tabelas) const {
    QStringList r;
    for (const QString& t : tabelas) r << t + u'=' + valor(QStringLiteral("select count(*) from ") + t);
    return r;
  }
  // The note in the till's queue brought back to the counter into Venda, as the
  // counter's capture button does.
  void trazNotaDeVolta(TVendaEmCurso& Venda) {
    VisaoMuda visao;
    TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
    ASSERT_TRUE(AbreNotasBalcao(db, QStringLiteral("LOJA")));
    ASSERT_EQ(CapturaNotaBalcao(db, Venda, previa, config, {}), CapturaBalcao::Capturada);
  }
  // The note ready sent to the till (Enviada) and brought back into Devolta.
  void enviaETrazDeVolta(TVendaEmCurso& Devolta, DesfechoBalcao& Enviada) {
    p.roteiro.responde("SIM");  // send these items?
    Enviada = EnviaNotaBalcao(venda, previa, config);
    ASSERT_TRUE(Enviada.Gravado) << textos().join('|').toStdString();
    limpa();
    trazNotaDeVolta(Devolta);
  }
  // The till's counter-note capture of the first note of LOJA's queue into venda.
  void copiaNotaNoCaixa(TCaixaDb& Caixa) {
    Caixa.AbreItens();
    AbreConsulta(&Caixa.Transito, &KvDb->Rede, SqlListaNotasBalcao(QStringLiteral("LOJA")));
    ASSERT_TRUE(CopiaNotaBalcao(Caixa, venda, Caixa.Transito, QString()));
  }
  // Empties the counter as the screen does after a send.
  void limpa() {
    p.executa("delete from " + itens());
    previa.Limpa();
  }
  // The counter's note stored as a quotation, 10,00 in cash, its print declined.
  DesfechoBalcao gravaOrcamentoDe10() {
    previa.Valores.Pagamento[1] = 10;
    p.roteiro.limpa();
    p.roteiro.responde("OK");
    p.roteiro.responde("NAO");
    return GravaOrcamentoBalcao(venda, previa, config);
  }
  // A quotation of one item of product 10 stored from the counter, which is
  // emptied after.
  DesfechoBalcao orcamentoDeUmItem() {
    config.ConvOrcSemApagar = false;
    balcao("10", 1);
    abre();
    const DesfechoBalcao d = gravaOrcamentoDe10();
    limpa();
    return d;
  }
};

TEST_F(BalcaoLancamentoTest, NotaEnviadaVoltaAoBalcaoEReenviadaComOMesmoNumeroEPagaNoCaixa) {
  notaPronta();
  p.roteiro.responde("SIM");  // send these items?
  DesfechoBalcao d = EnviaNotaBalcao(venda, previa, config);
  ASSERT_TRUE(d.Gravado) << textos().join('|').toStdString();
  EXPECT_EQ(d.Numero, "OR-00000001/a0");
  EXPECT_EQ(textos().last(), "Ana, Número = [ OR-00000001/a0 ].");
  EXPECT_EQ(transito(), QStringList{"OR-00000001/a0|Pedro|Bia|B|Balcão|30|10|CARTAO|20|2026-12-14|2026-12-14|"
                                    "entregar às 18h d'água|a0"});
  EXPECT_EQ(ittrans(), (QStringList{"OR-00000001/a0|10|N|2|20|LOJA", "OR-00000001/a0|20|N|1|10|LOJA"}));
  EXPECT_EQ(valor("select formapagamento from transito"),
            "R$ 10,00 -  14/12/2026 - F01 - DINHEIRO\nR$ 20,00 -  14/12/2026 - F02 - CARTAO");
  EXPECT_TRUE(previa.NumeroEmMaos.isEmpty());
  limpa();

  // Brought back to the counter: the items with the note's number, the preview
  // of the note, the note gone from the queue.
  TVendaEmCurso outraVenda;
  ASSERT_NO_FATAL_FAILURE(trazNotaDeVolta(outraVenda));
  EXPECT_EQ(previa.NumeroEmMaos, "OR-00000001/a0");
  EXPECT_EQ(outraVenda.Cliente, "Pedro");
  EXPECT_EQ(double(previa.Valores.Pagamento[2]), 20);
  EXPECT_EQ(previa.Observacoes, "entregar às 18h d'água");
  EXPECT_EQ(contagens({"transito", "ittrans"}), (QStringList{"transito=0", "ittrans=0"}));
  EXPECT_EQ(linhas("select codigo,tipo,imprimiu,numero from " + itens() + " order by recno"),
            (QStringList{"10|B|N|OR-00000001/a0", "20|B|N|OR-00000001/a0"}));

  // Sent again: same number, no question and no number message.
  balcao("10", 1);
  previa.Totais = SomaPagamento();
  previa.Valores.Pagamento[1] = 20;
  p.roteiro.limpa();
  ASSERT_TRUE(ConfirmaPrevia(outraVenda, previa, config, hoje).Confirmada);
  d = EnviaNotaBalcao(outraVenda, previa, config);
  ASSERT_TRUE(d.Gravado);
  EXPECT_EQ(d.Numero, "OR-00000001/a0");
  EXPECT_EQ(textos(), QStringList());
  EXPECT_EQ(valor("select concat(cast(total as double)) from transito"), "40");
  EXPECT_EQ(valor("select count(*) from ittrans where numero='OR-00000001/a0'"), "3");
  limpa();

  // At the till: the till's counter-note capture reads the rows, the sale is paid
  // with the split the note carries and the note leaves the queue.
  VisaoMuda visao;
  TCaixaDb noCaixa(&visao, venda, SessaoCaixaDoPrograma());
  ASSERT_NO_FATAL_FAILURE(copiaNotaNoCaixa(noCaixa));
  EXPECT_EQ(venda.Cliente, "Pedro");
  EXPECT_EQ(valor("select concat(forma2,'|',cast(pagamento1 as double),'|',cast(pagamento2 as double)) from " +
                  TabelaBalcaoMaquina),
            "CARTAO|20|20");
  const ValoresPagamento v = LeValoresCabecalho();
  DadosFinalizacao f = pagamento(double(v.Pagamento[1]), double(v.Pagamento[2]), v.Forma[2]);
  f.Args.Captura = CapturaVenda::NotaBalcao;
  f.Args.NumeroPainel = QStringLiteral("OR-00000001/a0");
  f.Args.NumeroVisivel = true;
  f.Args.Cliente = venda.Cliente;
  f.Numero = NumeroDaVenda(f.Args);
  LancaVendaPaga(venda, f);
  EXPECT_EQ(valor("select concat(cast(total as double)) from venda"), "40");
  EXPECT_EQ(caixa(), (QStringList{QString(f.Numero + "-F01|DINHEIRO|20|Pedro|Bia|PRODUTO|0"),
                                  QString(f.Numero + "-F02|CARTAO|20|Pedro|Bia|PRODUTO|0")}));
  EXPECT_EQ(contagens({"transito", "ittrans"}), (QStringList{"transito=0", "ittrans=0"}));
}

// A product's whole description (the register holds 80 characters) goes with
// the note to the till and comes into the till's sale whole.
TEST_F(BalcaoLancamentoTest, DescricaoInteiraDoProdutoVaiComANotaAoCaixa) {
  const QString longa = QStringLiteral("PARAFUSO SEXTAVADO INOX A2 M8 X 40 ROSCA TOTAL DIN 933 CAIXA COM CEM UNIDADES.");
  ASSERT_EQ(longa.size(), 78);
  balcao("10", 2, QStringLiteral("descricao='%1'").arg(longa));
  abre();
  previa.Valores.Pagamento[1] = 20;
  ASSERT_TRUE(ConfirmaPrevia(venda, previa, config, hoje).Confirmada) << textos().join('|').toStdString();
  p.roteiro.responde("SIM");  // send these items?
  const DesfechoBalcao d = EnviaNotaBalcao(venda, previa, config);
  ASSERT_TRUE(d.Gravado) << textos().join('|').toStdString();
  EXPECT_EQ(valor("select descricao from ittrans"), longa);
  limpa();
  VisaoMuda visao;
  TCaixaDb noCaixa(&visao, venda, SessaoCaixaDoPrograma());
  ASSERT_NO_FATAL_FAILURE(copiaNotaNoCaixa(noCaixa));
  EXPECT_EQ(valor("select descricao from " + itens()), longa);
}

// The first payment dates sent with the note: a day typed with its first place
// blank is that day, never stored as no date; a date typed in part stops the
// send on its field; only a field left empty sends no date.
TEST_F(BalcaoLancamentoTest, DataInicialComPrimeiraCasaEmBrancoSegueComANota) {
  struct Caso {
    const char* texto;
    const char* data2;  // stored; empty: the send stops
  };
  const Caso casos[] = {
      {"05/01/2027", "2027-01-05"}, {" 5/01/2027", "2027-01-05"}, {"  /  /    ", "NULL"},
      {"  /01/2027", ""},           {" 5/01/20 7", ""},           {"x5/01/2027", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    p.executa("delete from transito");
    p.executa("delete from ittrans");
    limpa();
    ASSERT_NO_FATAL_FAILURE(notaPronta());
    previa.Valores.Contagem[2] = QString::fromLatin1(c.texto);
    p.roteiro.limpa();
    p.roteiro.responde("SIM");
    const DesfechoBalcao d = EnviaNotaBalcao(venda, previa, config);
    if (*c.data2) {
      ASSERT_TRUE(d.Gravado) << textos().join('|').toStdString();
      EXPECT_EQ(valor("select ifnull(data2,'NULL') from transito"), c.data2);
    } else {
      EXPECT_FALSE(d.Gravado);
      EXPECT_EQ(d.Foco, CampoBalcao::PreviaData2);
      EXPECT_EQ(textos().last(), "Ana a data inicial para Pagamento está Incorreta, por favor Verifique.");
      EXPECT_EQ(valor("select count(*) from transito"), "0");
    }
  }
}

TEST_F(BalcaoLancamentoTest, EnvioRecusadoNaoGravaNada) {
  // An empty note, after the header was stored.
  p.roteiro.responde("SIM");
  EXPECT_FALSE(EnviaNotaBalcao(venda, previa, config).Gravado);
  EXPECT_EQ(textos(), QStringList{"Ana, não existem itens para enviar p/ o Caixa !!!"});
  notaPronta();
  // The envelope: required for a service item, then unknown, then used.
  config.CaixaNumeroEnvelopeObriga = true;
  previa.Observacoes.clear();
  p.executa("update " + itens() + " set tipoproduto='S' where codigo='20'");
  EXPECT_EQ(EnviaNotaBalcao(venda, previa, config).Foco, CampoBalcao::PreviaObserva);
  previa.Observacoes = QStringLiteral("77");
  EXPECT_EQ(EnviaNotaBalcao(venda, previa, config).Foco, CampoBalcao::PreviaObserva);
  p.executa("insert into envelope (numero,usado) values ('77','S'),('78','N')");
  EXPECT_EQ(EnviaNotaBalcao(venda, previa, config).Foco, CampoBalcao::PreviaObserva);
  EXPECT_EQ(textos().mid(1), (QStringList{"Ana, Informe qual o número do Envelope !!!",
                                          "Ana, Número do Envelope não encontrado na Tabela de Envelopes !!!",
                                          "Ana, Este Número de Envelope já foi utilizado, Verifique !!!"}));
  // The question answered "NAO".
  previa.Observacoes = QStringLiteral("78");
  p.roteiro.responde("NAO");
  EXPECT_FALSE(EnviaNotaBalcao(venda, previa, config).Gravado);
  EXPECT_EQ(valor("select count(*) from transito"), "0");
  // A number already in the company's queue is refused when typed; another
  // company's note of that number is none of this company's.
  p.executa("insert into transito (numero,empresa,origem) values ('OR-00000009/a0','LOJA','B'),"
            "('OR-00000011/a0','FILIAL','B')");
  EXPECT_EQ(ConfereNumeroBalcao(sessao, QStringLiteral("OR-00000009/a0")), CampoBalcao::NumeroBalcao);
  EXPECT_EQ(ConfereNumeroBalcao(sessao, QStringLiteral("OR-00000010/a0")), CampoBalcao::Nenhum);
  EXPECT_EQ(ConfereNumeroBalcao(sessao, QStringLiteral("OR-00000011/a0")), CampoBalcao::Nenhum);
}

// A note sent with envelope 78, brought back to the counter and sent again
// under its number keeps its own envelope: the envelope marked with that very
// note is no envelope of another, where the note in hand was refused as using
// an envelope already used (and, holding a service, could not be sent back at
// all); sent with another envelope, it lets the first go. Another note still
// finds the note's envelope taken.
TEST_F(BalcaoLancamentoTest, NotaTrazidaDeVoltaReenviadaComSeuEnvelope) {
  notaPronta();
  config.CaixaNumeroEnvelopeObriga = true;
  p.executa("update " + itens() + " set tipoproduto='S' where codigo='20'");
  previa.Observacoes = QStringLiteral("78");
  p.executa("insert into envelope (numero,usado) values ('78','N')");
  DesfechoBalcao enviada;
  TVendaEmCurso devolta;
  ASSERT_NO_FATAL_FAILURE(enviaETrazDeVolta(devolta, enviada));
  ASSERT_EQ(previa.NumeroEmMaos, enviada.Numero);
  ASSERT_EQ(previa.Observacoes, "78");
  p.roteiro.limpa();
  ASSERT_TRUE(ConfirmaPrevia(devolta, previa, config, hoje).Confirmada) << textos().join('|').toStdString();
  const DesfechoBalcao reenviada = EnviaNotaBalcao(devolta, previa, config);
  EXPECT_TRUE(reenviada.Gravado) << textos().join('|').toStdString();
  EXPECT_EQ(reenviada.Numero, enviada.Numero);
  EXPECT_EQ(valor("select concat(usado,'|',numeroorcamento) from envelope"), "S|" + enviada.Numero);
  EXPECT_EQ(linhas("select concat(numero,'|',observacoes) from transito"), QStringList{enviada.Numero + "|78"});
  limpa();

  // Brought back once more and sent with envelope 79: 78 goes free, where it
  // stayed marked with a note that no longer holds it, and no other note could
  // take it again.
  p.executa("insert into envelope (numero,usado) values ('79','N')");
  TVendaEmCurso outraVez;
  ASSERT_NO_FATAL_FAILURE(trazNotaDeVolta(outraVez));
  previa.Observacoes = QStringLiteral("79");
  p.roteiro.limpa();
  ASSERT_TRUE(ConfirmaPrevia(outraVez, previa, config, hoje).Confirmada) << textos().join('|').toStdString();
  EXPECT_TRUE(EnviaNotaBalcao(outraVez, previa, config).Gravado) << textos().join('|').toStdString();
  EXPECT_EQ(linhas("select concat(numero,'|',usado,'|',coalesce(numeroorcamento,'')) from envelope order by numero"),
            (QStringList{"78|N|", "79|S|" + enviada.Numero}));
  limpa();

  // A new note with the envelope of the note in the queue.
  notaPronta();
  previa.Observacoes = QStringLiteral("79");
  p.roteiro.limpa();
  EXPECT_EQ(EnviaNotaBalcao(venda, previa, config).Foco, CampoBalcao::PreviaObserva);
  EXPECT_EQ(textos(), QStringList{"Ana, Este Número de Envelope já foi utilizado, Verifique !!!"});
}

// A note sent with envelope 78 and brought back is sent again with 79 while
// workstation "12" stores a sale with 78 just before this posting marks 79:
// 78 stays with that sale, not let go as the note's own; 79 goes with the note.
TEST_F(BalcaoLancamentoTest, EnvelopeDeixadoPelaNotaFicaComAVendaDaOutraEstacao) {
  notaPronta();
  config.CaixaNumeroEnvelopeObriga = true;
  previa.Observacoes = QStringLiteral("78");
  p.executa("insert into envelope (numero,usado) values ('78','N'),('79','N')");
  DesfechoBalcao enviada;
  TVendaEmCurso devolta;
  ASSERT_NO_FATAL_FAILURE(enviaETrazDeVolta(devolta, enviada));
  previa.Observacoes = QStringLiteral("79");
  p.roteiro.limpa();
  ASSERT_TRUE(ConfirmaPrevia(devolta, previa, config, hoje).Confirmada) << textos().join('|').toStdString();
  DuasEstacoes e(p.amb);
  AntesDoComando outra([](const QString& Sql) { return Sql.startsWith(QLatin1String("update envelope")); },
                       [&] {
                         e.B.executa("insert into venda (numero,empresa,tipo) values ('VN-00000002/12','LOJA','1')");
                         e.B.executa("update envelope set numerovenda='VN-00000002/12' where numero='78'");
                       });
  EXPECT_TRUE(EnviaNotaBalcao(devolta, previa, config).Gravado) << textos().join('|').toStdString();
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(linhas("select concat_ws('|',numero,usado,coalesce(numeroorcamento,''),coalesce(numerovenda,'')) from "
                   "envelope order by numero"),
            (QStringList{"78|S|" + enviada.Numero + "|VN-00000002/12", "79|S|" + enviada.Numero + "|"}));
}

// Another workstation ("12") is sending its note with envelope 78, its mark
// written and not yet committed, when this counter sends a note with 78 too:
// this one waits, finds 78 taken and is refused; nothing of its note is written
// and its number goes back to the quotation series.
TEST_F(BalcaoLancamentoTest, EnvelopeDeDuasNotasVaiSoComUma) {
  notaPronta();
  p.executa("update contador set orcamento=4");
  config.CaixaNumeroEnvelopeObriga = true;
  previa.Observacoes = QStringLiteral("78");
  p.executa("insert into envelope (numero,usado) values ('78','N')");
  DuasEstacoes e(p.amb);
  DesfechoBalcao d;
  p.roteiro.responde("SIM");  // send these items?
  e.B.duranteTransacao({"update envelope set usado='S',numeroorcamento='OR-00000009/12' where numero='78' and "
                        "(usado<>'S' or usado is null)"},
                       [&] { d = EnviaNotaBalcao(venda, previa, config); });
  EXPECT_FALSE(d.Gravado);
  EXPECT_EQ(d.Foco, CampoBalcao::PreviaObserva);
  EXPECT_EQ(textos().last(),
            "Ana, o envelope [78] já foi utilizado em outra nota; esta nota não foi enviada. Informe "
            "outro envelope !!!");
  EXPECT_EQ(valor("select concat(usado,'|',numeroorcamento) from envelope"), "S|OR-00000009/12");
  EXPECT_EQ(contagens({"transito", "ittrans"}), (QStringList{"transito=0", "ittrans=0"}));
  EXPECT_EQ(valor("select orcamento from contador"), "4");
}

// An envelope the till gave a stored sale or a paid service order is used, as
// one a note took: the counter refuses it; one whose sale was reversed is free.
// A sale "12" stores with it after the check, just before this note takes it,
// refuses the note with nothing written and no number taken from the series.
TEST_F(BalcaoLancamentoTest, EnvelopeDeUmaVendaDoCaixaNaoVaiParaANota) {
  notaPronta();
  p.executa("update contador set orcamento=4");
  config.CaixaNumeroEnvelopeObriga = true;
  previa.Observacoes = QStringLiteral("78");
  p.executa("insert into envelope (numero,usado,numerovenda) values ('78','N','VN-00000001/12')");
  for (const char* documento : {"insert into venda (numero,empresa,tipo) values ('VN-00000001/12','LOJA','1')",
                                "insert into os (numero,empresa,tipo) values ('VN-00000001/12','LOJA','0')"}) {
    p.executa(documento);
    p.roteiro.limpa();
    EXPECT_EQ(EnviaNotaBalcao(venda, previa, config).Foco, CampoBalcao::PreviaObserva) << documento;
    EXPECT_EQ(textos(), QStringList{"Ana, Este Número de Envelope já foi utilizado, Verifique !!!"}) << documento;
    p.executa("delete from venda");
    p.executa("delete from os");
  }
  EXPECT_EQ(contagens({"transito", "ittrans"}), (QStringList{"transito=0", "ittrans=0"}));

  DuasEstacoes e(p.amb);
  AntesDoComando outra([](const QString& Sql) { return Sql.startsWith(QLatin1String("update envelope")); },
                       [&] {
                         e.B.executa("insert into venda (numero,empresa,tipo) values ('VN-00000002/12','LOJA','1')");
                         e.B.executa("update envelope set numerovenda='VN-00000002/12' where numero='78'");
                       });
  p.roteiro.limpa();
  p.roteiro.responde("SIM");  // send these items?
  const DesfechoBalcao d = EnviaNotaBalcao(venda, previa, config);
  EXPECT_TRUE(outra.disparou());
  EXPECT_FALSE(d.Gravado);
  EXPECT_EQ(d.Foco, CampoBalcao::PreviaObserva);
  EXPECT_EQ(textos().last(),
            "Ana, o envelope [78] já foi utilizado na venda [VN-00000002/12] em outra estação; esta nota não foi "
            "enviada. Informe outro envelope !!!");
  EXPECT_EQ(valor("select concat(usado,'|',coalesce(numeroorcamento,''),'|',numerovenda) from envelope"),
            "N||VN-00000002/12");
  EXPECT_EQ(contagens({"transito", "ittrans"}), (QStringList{"transito=0", "ittrans=0"}));
  EXPECT_EQ(valor("select orcamento from contador"), "4");
}

// The note and the quotation with its advance payment are written as the
// counter's session says, whatever the program's values: its user in the
// messages and in the till's and receivables' rows, its company, workstation and
// till number, the server's date.
TEST_F(BalcaoLancamentoTest, NotaEOrcamentoGravadosComoDizASessaoDoBalcao) {
  config.Sessao.Login.Apelido = QStringLiteral("Bia");
  notaPronta();
  DesfechoBalcao d;
  {
    ProgramaAoContrario contrario;
    p.roteiro.limpa();
    p.roteiro.responde("SIM");  // send these items?
    d = EnviaNotaBalcao(venda, previa, config);
  }
  ASSERT_TRUE(d.Gravado) << textos().join('|').toStdString();
  EXPECT_EQ(d.Numero, "OR-00000001/a0");
  EXPECT_EQ(textos().last(), "Bia, Número = [ OR-00000001/a0 ].");
  EXPECT_EQ(linhas("select concat(empresa,'|',maquina) from transito"), QStringList{"LOJA|a0"});
  limpa();

  config.RecebeVendaFutura = true;
  config.EnviarPagamentosAvista = true;
  previa.NumeroCaixa = QStringLiteral("07");
  balcao("10", 10);  // 100,00
  abre();
  previa.Valores.Pagamento[1] = 100;
  ASSERT_TRUE(ConfirmaPrevia(venda, previa, config, hoje).Confirmada) << textos().join('|').toStdString();
  p.roteiro.limpa();
  {
    ProgramaAoContrario contrario;
    p.roteiro.respondeContagem();  // the advance payment, by its countdown
    p.roteiro.responde("OK");      // the number
    p.roteiro.responde("NAO");     // no print
    d = GravaOrcamentoBalcao(venda, previa, config);
  }
  ASSERT_TRUE(d.Gravado) << textos().join('|').toStdString();
  EXPECT_EQ(d.Numero, "OR-00000002/a0");
  for (const QString& t : textos()) EXPECT_TRUE(t.startsWith("Bia")) << t.toStdString();
  const QString hojeNoServidor = QDate::fromString(AgoraServidor(sessao.Rede).DataTexto, QStringLiteral("dd/MM/yyyy"))
                                     .toString(Qt::ISODate);
  EXPECT_EQ(linhas("select concat(numerocaixa,'|',empresa,'|',operador,'|',date_format(dataemissao,'%Y-%m-%d'),'|',"
                   "date_format(datahoraemissao,'%Y-%m-%d'),'|',cast(valor as double)) from caixa"),
            QStringList{"07|LOJA|Bia|" + hojeNoServidor + '|' + hojeNoServidor + "|100"});
  EXPECT_EQ(linhas("select concat(empresa,'|',operador,'|',maquina) from recpag"), QStringList{"LOJA|Bia|a0"});
  EXPECT_EQ(linhas("select concat(empresa,'|',numero) from os"), QStringList{"LOJA|OR-00000002/a0"});
}

// A failure of any statement of a posting: the posting is rolled back whole and
// the user told; the work tables keep the note, and the number drawn goes back
// to the quotation series.
TEST_F(BalcaoLancamentoTest, FalhaInjetadaNaoDeixaNenhumaLinha) {
  notaPronta();
  p.executa("update contador set orcamento=4");
  config.CaixaNumeroEnvelopeObriga = true;
  config.FarmaciaPopular = true;
  previa.Observacoes = QStringLiteral("78");
  p.executa("insert into envelope (numero,usado) values ('78','N')");
  p.executa("insert into farmaciapopular (maquina,empresa,status) values ('a0','LOJA','Aberto'),"
            "('a0','LOJA','Pré-Autorizado')");
  p.executa("insert into grademovimento (tabela,maquina,id_vendadet,numero) select 'itbalcao','a0',min(recno),'' from " +
            itens());
  const QStringList antes = linhas("select * from farmaciapopular order by recno") +
                            linhas("select * from envelope") + linhas("select * from grademovimento");
  for (const char* alvo : {"insert into transito", "insert into ittrans", "update envelope", "update farmaciapopular",
                           "update grademovimento", "delete from farmaciapopular"}) {
    int vistos = 0;
    defineFalhaLancamento([&](const QString& sql) {
      if (!sql.startsWith(QString::fromLatin1(alvo))) return 0;
      // The second item fails; any other statement at once.
      return QString::fromLatin1(alvo) == u"insert into ittrans" && ++vistos < 2 ? 0 : 1146;
    });
    p.roteiro.limpa();
    p.roteiro.responde("SIM");  // give up the open pharmacy requests
    p.roteiro.responde("SIM");  // send
    EXPECT_FALSE(EnviaNotaBalcao(venda, previa, config).Gravado) << alvo;
    EXPECT_TRUE(textos().last().startsWith("Ana, não foi possível enviar para o caixa, verifique !!!")) << alvo;
    EXPECT_EQ(contagens({"transito", "ittrans"}), (QStringList{"transito=0", "ittrans=0"})) << alvo;
    EXPECT_EQ(valor("select orcamento from contador"), "4") << alvo;
    EXPECT_EQ(linhas("select * from farmaciapopular order by recno") + linhas("select * from envelope") +
                  linhas("select * from grademovimento"),
              antes)
        << alvo;
  }
  defineFalhaLancamento({});
  EXPECT_EQ(valor("select count(*) from " + itens()), "2");
  p.roteiro.limpa();
  p.roteiro.responde("SIM");
  p.roteiro.responde("SIM");
  const DesfechoBalcao d = EnviaNotaBalcao(venda, previa, config);
  ASSERT_TRUE(d.Gravado);
  EXPECT_EQ(d.Numero, "OR-00000005/a0");
  EXPECT_EQ(linhas("select status,numero from farmaciapopular order by recno"), QStringList{"Pré-Autorizado|" + d.Numero});
  EXPECT_EQ(valor("select concat(usado,'|',numeroorcamento) from envelope"), "S|" + d.Numero);
  // The first item's grid rows name the note's line written for it.
  EXPECT_EQ(valor("select concat(tabela,'|',id_vendadet,'|',numero,'|',tipo) from grademovimento"),
            "ittrans|" + valor("select min(recno) from ittrans") + "|" + d.Numero + "|3");

  // The quotation with its advance payment: a failure anywhere leaves no row.
  limpa();
  config = ConfigPreviaBalcao();
  config.Sessao = sessao;
  config.RecebeVendaFutura = true;
  config.EnviarPagamentosAvista = true;
  notaPronta();
  p.executa("update contador set orcamento=4");
  for (const char* alvo : {"insert into os", "insert into osdet", "update os", "insert into recpag", "insert into caixa"}) {
    defineFalhaLancamento([&](const QString& sql) { return sql.startsWith(QString::fromLatin1(alvo)) ? 1146 : 0; });
    p.roteiro.limpa();
    p.roteiro.respondeContagem();  // the advance payment, by its countdown
    EXPECT_FALSE(GravaOrcamentoBalcao(venda, previa, config).Gravado) << alvo;
    EXPECT_EQ(contagens({"os", "osdet", "recpag", "caixa"}), (QStringList{"os=0", "osdet=0", "recpag=0", "caixa=0"}))
        << alvo;
    EXPECT_EQ(valor("select orcamento from contador"), "4") << alvo;
  }
  defineFalhaLancamento({});
}

// Numbering per company, and the company has no row of its own: no number can
// be drawn for the note nor for the quotation. Each is refused naming why, told
// once its posting is undone (no window while it is open), nothing written; a
// note with a number typed goes under it.
TEST_F(BalcaoLancamentoTest, SemNumeroRecusadoDepoisDoLancamento) {
  p.executa("update empresa set descricao='LOJA (fora)' where descricao='LOJA'");
  auto poeDeVolta = qScopeGuard([&] { p.executa("update empresa set descricao='LOJA' where descricao='LOJA (fora)'"); });
  MensagemNoLancamento mensagens(sessao.Rede);
  const QString motivo = QStringLiteral("empresa [LOJA] não encontrada na tabela de empresas");
  const struct {
    const char* Caso;
    const char* Digitado;  // the number typed on the note
    QString Texto;         // the last message ("" : stored under the number typed)
  } casos[] = {
      {"nota", "", "Ana, não foi possível enviar para o caixa, verifique !!!\nnão foi possível gerar o número da "
                   "nota: " + motivo},
      {"nota com número digitado", "777", ""},
      {"orçamento", "", "Ana, não foi possível gravar o orçamento, verifique !!!\nnão foi possível gerar o número "
                        "do orçamento: " + motivo},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    limpa();
    for (const char* t : {"transito", "ittrans"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    config = ConfigPreviaBalcao();
    config.Sessao = sessao;
    config.Sessao.Config.NumeracaoMultiEmpresa = true;
    notaPronta();
    previa.NumeroDigitado = QString::fromLatin1(c.Digitado);
    p.roteiro.limpa();
    mensagens.limpa();
    const bool orcamento = QByteArray(c.Caso) == "orçamento";
    if (!orcamento) p.roteiro.responde("SIM");
    const DesfechoBalcao d = orcamento ? GravaOrcamentoBalcao(venda, previa, config) : EnviaNotaBalcao(venda, previa, config);
    EXPECT_FALSE(mensagens.algumAberto()) << textos().join('|').toStdString();
    if (c.Texto.isEmpty()) {
      ASSERT_TRUE(d.Gravado) << textos().join('|').toStdString();
      EXPECT_EQ(valor("select group_concat(numero) from transito"), QString::fromLatin1(c.Digitado));
      continue;
    }
    EXPECT_FALSE(d.Gravado);
    EXPECT_EQ(textos().value(textos().size() - 1), c.Texto);
    EXPECT_EQ(contagens({"transito", "ittrans", "os", "osdet"}),
              (QStringList{"transito=0", "ittrans=0", "os=0", "osdet=0"}));
  }
}

// The note sent to the till meets a conflict at each statement of its posting:
// sent once, whole, under the same number, asked and told as without one.
TEST_F(BalcaoLancamentoTest, ConflitoEmCadaComandoDoEnvio) {
  notaPronta();
  const TVendaEmCurso vendaAntes = venda;
  const TPreviaBalcao previaAntes = previa;
  ConflitoEmCadaComando(p, sessao.Rede, [&] {
    venda = vendaAntes;
    previa = previaAntes;
    p.roteiro.responde("SIM");  // send these items?
    const DesfechoBalcao d = EnviaNotaBalcao(venda, previa, config);
    return d.Gravado ? d.Numero : QString();
  });
}

// A quotation whose print failed is told with the printer's reason, never
// followed by the success notice; the quotation itself stays saved.
TEST_F(BalcaoLancamentoTest, OrcamentoComImpressaoQueFalhouNaoEhSucesso) {
  notaPronta();
  config.BalcaoPapel = QStringLiteral("A4");
  p.roteiro.responde("OK");   // the number
  p.roteiro.responde("SIM");  // print
  p.roteiro.responde("OK");   // the failure
  const DesfechoBalcao d =
      GravaOrcamentoBalcao(venda, previa, config, [](const QString&) { return QStringLiteral("impressora desligada"); });
  ASSERT_TRUE(d.Gravado) << textos().join('|').toStdString();
  EXPECT_EQ(textos(), (QStringList{"Ana, Número do Orçamento = [ OR-00000001/a0 ]",
                                   "Ana, deseja imprimir orçamento formato A4 ?",
                                   "Ana, não foi possível imprimir o orçamento OR-00000001/a0 (impressora desligada). "
                                   "Verifique a impressora !!!"}));
  EXPECT_EQ(valor("select count(*) from os"), "1");
}

// The note sent to the till printed on the thermal roll: a print that did not
// go through is told with its reason, where it was passed over in silence and
// the counter went on as if it had printed; one that went through tells
// nothing more. The note stays sent either way.
TEST_F(BalcaoLancamentoTest, NotaEnviadaComImpressaoQueFalhouEhAvisada) {
  const auto volta = qScopeGuard([] { kv::impressao::GravaTelas(); });
  for (const bool sai : {true, false}) {
    SCOPED_TRACE(sai ? "impressa" : "falhou");
    p.roteiro.limpa();
    limpa();
    venda = TVendaEmCurso();
    venda.Cliente = QStringLiteral("Pedro");
    venda.Vendedor = QStringLiteral("Bia");
    notaPronta();
    SessaoCaixa s = sessao;
    s.Config.EnviarCaixaPapel = QStringLiteral("Bobina térmica 48 colunas");
    config.EnviarCaixaPapel = s.Config.EnviarCaixaPapel;
    EstadoBalcao estado;
    estado.Empresa = QStringLiteral("LOJA");
    if (sai)
      kv::impressao::GravaTelas();
    else
      kv::impressao::DefineFabricaTela([](const kv::impressao::Impressora&) { return nullptr; });
    p.roteiro.responde("SIM");  // send these items?
    p.roteiro.responde("OK");   // the number
    p.roteiro.responde("SIM");  // print
    if (!sai) p.roteiro.responde("OK");  // the failure
    const DesfechoBalcao d = EnviaNotaBalcao(venda, previa, config, [&](const QString& n) {
      NotaBalcao(s, estado, n, QString(), venda.Vendedor, QStringLiteral("2"), Currency(30));
    });
    ASSERT_TRUE(d.Gravado) << textos().join('|').toStdString();
    EXPECT_EQ(valor("select count(*) from transito where numero='" + d.Numero + "'"), "1");
    const QString falha = QStringLiteral("Ana, não foi possível imprimir o comprovante de ") + d.Numero +
                          QStringLiteral(" (não há como imprimir pelo driver nesta estação). Verifique a impressora !!!");
    EXPECT_EQ(textos().contains(falha), !sai) << textos().join('|').toStdString();
    if (sai) {
      ASSERT_FALSE(kv::impressao::TelaGravadora::Documentos().isEmpty());
      EXPECT_TRUE(kv::impressao::TelaGravadora::Documentos().last().join(u'\n').contains(d.Numero));
    }
  }
}

TEST_F(BalcaoLancamentoTest, OrcamentoGravadoCapturadoSubstituidoOuMantido) {
  notaPronta();
  p.executa("insert into vendedor (empresa,nome,percentual) values ('LOJA','Bia',5)");
  config.BalcaoPapel = QStringLiteral("A4");
  // No advance payment offered; the print question answered "SIM".
  QStringList impressos;
  p.roteiro.responde("OK");   // the number
  p.roteiro.responde("SIM");  // print
  DesfechoBalcao d = GravaOrcamentoBalcao(venda, previa, config, [&](const QString& n) {
    impressos << n;
    return QString();
  });
  ASSERT_TRUE(d.Gravado) << textos().join('|').toStdString();
  EXPECT_EQ(d.Numero, "OR-00000001/a0");
  EXPECT_EQ(impressos, QStringList{"OR-00000001/a0"});
  EXPECT_EQ(textos(), (QStringList{"Ana, Número do Orçamento = [ OR-00000001/a0 ]",
                                   "Ana, deseja imprimir orçamento formato A4 ?",
                                   "Ana, impressão concluída com sucesso !!!."}));
  EXPECT_EQ(linhas("select numero,tipo,cliente,vendedor,concat(cast(total as double)),concat(cast(comissao as "
                   "double)),concat(cast(vlcomissao as double)),tiposervico from os"),
            QStringList{"OR-00000001/a0|3|Pedro|Bia|30|5|1.5|Todos"});
  EXPECT_EQ(linhas("select codigo,concat(cast(qtde as double)),concat(cast(total as double)),"
                   "concat(cast(lucropresumido as double)) from osdet order by lucropresumido"),
            (QStringList{"20|1|10|1", "10|2|20|2"}));
  EXPECT_EQ(contagens({"recpag", "caixa"}), (QStringList{"recpag=0", "caixa=0"}));
  limpa();

  // A note with goods given back cannot become a quotation.
  balcao("10", 1);
  p.executa("update " + itens() + " set tipo='D'");
  EXPECT_EQ(GravaOrcamentoBalcao(venda, previa, config).Foco, CampoBalcao::SigaPrevia);
  limpa();

  // Brought back and saved again: replaced under its number.
  VisaoMuda visao;
  TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
  ASSERT_TRUE(ExisteOrcamentoBalcao(sessao, QStringLiteral("LOJA")));
  ASSERT_EQ(BuscaOrcamentoBalcao(db, QStringLiteral("OR-00000001/a0"), QString(), QString(), QStringLiteral("LOJA")), 1);
  config.ConvOrcSemApagar = true;  // kept while captured
  ASSERT_EQ(CapturaOrcamentoBalcao(db, venda, previa, config, {}), CapturaBalcao::Capturada);
  EXPECT_EQ(venda.NumeroCapturado, "OR-00000001/a0");
  EXPECT_EQ(valor("select count(*) from os"), "1");
  config.ConvOrcSemApagar = false;
  balcao("10", 1);
  previa.Valores.Pagamento[1] = 20;
  p.roteiro.limpa();
  p.roteiro.responde("OK");
  p.roteiro.responde("NAO");
  d = GravaOrcamentoBalcao(venda, previa, config);
  ASSERT_TRUE(d.Gravado) << textos().join('|').toStdString();
  EXPECT_EQ(d.Numero, "OR-00000001/a0");
  EXPECT_EQ(linhas("select numero,concat(cast(total as double)) from os"), QStringList{"OR-00000001/a0|40"});
  EXPECT_EQ(valor("select count(*) from osdet"), "3");
  limpa();

  // With convorcsemapagar the old quotation stays and the note gets a new number.
  config.ConvOrcSemApagar = true;
  ASSERT_EQ(BuscaOrcamentoBalcao(db, QStringLiteral("OR-00000001/a0"), QString(), QString(), QStringLiteral("LOJA")), 1);
  ASSERT_EQ(CapturaOrcamentoBalcao(db, venda, previa, config, {}), CapturaBalcao::Capturada);
  p.roteiro.limpa();
  p.roteiro.responde("OK");
  p.roteiro.responde("NAO");
  d = GravaOrcamentoBalcao(venda, previa, config);
  ASSERT_TRUE(d.Gravado);
  EXPECT_EQ(d.Numero, "OR-00000002/a0");
  EXPECT_EQ(linhas("select numero,concat(cast(total as double)) from os order by numero"),
            (QStringList{"OR-00000001/a0|40", "OR-00000002/a0|40"}));
}

// A quotation brought back to the counter and stored again under its number
// takes a new row: the pickup and delivery places its note kept under the row
// it stood in go on with it, whether the capture took it out of the queue or
// left it there; another table's place of that row stays, and so do the
// documents its note refers to (under its number).
TEST_F(BalcaoLancamentoTest, OrcamentoGravadoDeNovoLevaOsLocaisDaNota) {
  for (const bool mantido : {false, true}) {
    SCOPED_TRACE(mantido ? "mantido na fila ao ser capturado" : "tirado da fila ao ser capturado");
    for (const char* t : {"os", "osdet", "nfeconhecimento", "enderecodanfe"}) p.executa(QString("delete from ") + t);
    limpa();
    const DesfechoBalcao d = orcamentoDeUmItem();
    ASSERT_TRUE(d.Gravado) << textos().join('|').toStdString();
    const QString antigo = valor("select recno from os");
    p.executa(QStringLiteral("insert into nfeconhecimento (numero,empresa,chvacesso) values ('%1','LOJA','K1')")
                  .arg(d.Numero));
    p.executa(QStringLiteral("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,tabelamov,"
                             "retiradaentrada) values (1,'cliente',%1,'os',1),(2,'cliente',%1,'os',2),"
                             "(3,'cliente',%1,'venda',2)")
                  .arg(antigo));
    VisaoMuda visao;
    TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
    ASSERT_EQ(BuscaOrcamentoBalcao(db, d.Numero, QString(), QString(), QStringLiteral("LOJA")), 1);
    config.ConvOrcSemApagar = mantido;
    ASSERT_EQ(CapturaOrcamentoBalcao(db, venda, previa, config, {}), CapturaBalcao::Capturada);
    config.ConvOrcSemApagar = false;
    const DesfechoBalcao de = gravaOrcamentoDe10();
    ASSERT_TRUE(de.Gravado) << textos().join('|').toStdString();
    ASSERT_EQ(de.Numero, d.Numero);
    const QString novo = valor("select recno from os");
    ASSERT_NE(novo, antigo);
    EXPECT_EQ(linhas("select concat(id_clifor,'|',id_movimento,'|',tabelamov) from enderecodanfe order by id_clifor"),
              (QStringList{"1|" + novo + "|os", "2|" + novo + "|os", "3|" + antigo + "|venda"}));
    EXPECT_EQ(linhas("select numero from nfeconhecimento"), QStringList{d.Numero});
  }
}

// A quotation brought back to the counter whole, while another workstation
// stored a quotation under its number, is stored again under a number of its
// own: the places its note kept under the row it left go on with its new row,
// and the other quotation keeps its own. Other goods stored as a quotation
// while the capture is still held (its lines gone from the counter) are no
// such quotation, and take none of its places.
TEST_F(BalcaoLancamentoTest, OrcamentoGravadoComNumeroNovoLevaOsLocaisDaNota) {
  for (const bool outraNoNumero : {true, false}) {
    SCOPED_TRACE(outraNoNumero ? "outra estação gravou no número" : "outros itens gravados como orçamento");
    for (const char* t : {"os", "osdet", "enderecodanfe"}) p.executa(QString("delete from ") + t);
    limpa();
    const DesfechoBalcao d = orcamentoDeUmItem();
    ASSERT_TRUE(d.Gravado) << textos().join('|').toStdString();
    const QString antigo = valor("select recno from os");
    p.executa(QStringLiteral("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,tabelamov,"
                             "retiradaentrada) values (1,'cliente',%1,'os',1),(2,'cliente',%1,'os',2)")
                  .arg(antigo));
    VisaoMuda visao;
    TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
    ASSERT_EQ(BuscaOrcamentoBalcao(db, d.Numero, QString(), QString(), QStringLiteral("LOJA")), 1);
    ASSERT_EQ(CapturaOrcamentoBalcao(db, venda, previa, config, {}), CapturaBalcao::Capturada);
    ASSERT_EQ(valor("select count(*) from os"), "0");
    QString outro;
    if (outraNoNumero) {
      // Another workstation's quotation under that number, with a place of its own.
      p.executa(QStringLiteral("insert into os (Empresa,Numero,Maquina,Cliente,Tipo,Total,descontototal) values "
                               "('LOJA','%1','12','Outro','3',5,0)")
                    .arg(d.Numero));
      outro = valor("select recno from os");
      p.executa(QStringLiteral("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,tabelamov,"
                               "retiradaentrada) values (3,'cliente',%1,'os',1)")
                    .arg(outro));
    } else {
      limpa();
      balcao("10", 1);
      abre();
    }
    const DesfechoBalcao de = gravaOrcamentoDe10();
    ASSERT_TRUE(de.Gravado) << textos().join('|').toStdString();
    ASSERT_NE(de.Numero, d.Numero);
    const QString novo = valor(QStringLiteral("select recno from os where numero='%1'").arg(de.Numero));
    ASSERT_FALSE(novo.isEmpty());
    EXPECT_EQ(linhas("select concat(id_clifor,'|',id_movimento,'|',retiradaentrada) from enderecodanfe order by "
                     "id_clifor"),
              outraNoNumero ? (QStringList{"1|" + novo + "|1", "2|" + novo + "|2", "3|" + outro + "|1"})
                            : (QStringList{"1|" + antigo + "|1", "2|" + antigo + "|2"}));
    limpa();
  }
}

// The quotation asks for the special release of a form only when the form is
// one of the names of the settings' list, in whatever case the shop typed it:
// "CARTAO" is no part of "CARTAO CREDITO", where the quotation asked the
// supervisor for it after its preview, rightly, had not.
TEST_F(BalcaoLancamentoTest, OrcamentoLiberaSoFormaDaLista) {
  int pedidos = 0;
  DefineLiberacaoSupervisorSessao([&](const SessaoCaixa*, const QString&, const QString& Direito, const QString&,
                                      quint8, int, double, const QString&, QString* Liberador) {
    if (Direito == u"liberaformapagamentoespecial") ++pedidos;
    *Liberador = QStringLiteral("SUP");
    return true;
  });
  const struct {
    const char *lista, *forma;
    int pedidos;
  } casos[] = {{"CARTAO CREDITO", "CARTAO", 0}, {"CARTAO", "CARTAO", 1}, {"Crediario, Cartao", "CARTAO", 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.lista) + " / " + c.forma);
    p.executa("delete from os");
    p.executa("delete from osdet");
    balcao("10", 10);  // 100,00
    abre();
    config.FormaPagamentoSenha = QString::fromUtf8(c.lista);
    previa.Valores.Pagamento[1] = 40;
    previa.Valores.Pagamento[2] = 60;
    previa.Valores.Forma[2] = QString::fromUtf8(c.forma);
    ASSERT_TRUE(ConfirmaPrevia(venda, previa, config, hoje).Confirmada) << textos().join('|').toStdString();
    pedidos = 0;  // the quotation's own, after the preview's
    p.roteiro.limpa();
    p.roteiro.responde("OK");   // the number
    p.roteiro.responde("NAO");  // no print
    ASSERT_TRUE(GravaOrcamentoBalcao(venda, previa, config).Gravado) << textos().join('|').toStdString();
    EXPECT_EQ(pedidos, c.pedidos);
    limpa();
  }
  DefineLiberacaoSupervisor({});
}

TEST_F(BalcaoLancamentoTest, AntecipacaoDePagamentoDoOrcamento) {
  config.RecebeVendaFutura = true;
  config.EnviarPagamentosAvista = true;
  config.VendaCustoPrincipal = QStringLiteral("VENDAS");
  previa.NumeroCaixa = QStringLiteral("07");
  balcao("10", 10);  // 100,00
  abre();
  ValoresPagamento& v = previa.Valores;
  v.Pagamento[1] = 40;
  v.Pagamento[2] = 60;
  v.Forma[2] = QStringLiteral("CREDIARIO");
  v.Parcelas[2] = 2;
  ASSERT_TRUE(ConfirmaPrevia(venda, previa, config, hoje).Confirmada);
  p.roteiro.respondeContagem();  // the question's countdown answers "SIM"
  p.roteiro.responde("OK");      // the number
  p.roteiro.responde("NAO");     // no print
  const DesfechoBalcao d = GravaOrcamentoBalcao(venda, previa, config);
  ASSERT_TRUE(d.Gravado) << textos().join('|').toStdString();
  ASSERT_FALSE(p.roteiro.mensagens().empty());
  EXPECT_EQ(p.roteiro.mensagens().front().tempo, 20);
  EXPECT_EQ(linhas("select documento,formapagamento,concat(cast(valorprevisto as double)),datavencimento,"
                   "ifnull(datapagamento,''),conciliado,historico,maquina,custoprincipal from recpag order by recno"),
            (QStringList{"OR-00000001/a0-F01|DINHEIRO|40|2026-12-14|2026-12-14|SIM|OR-00000001/a0|a0|VENDAS",
                         "OR-00000001/a0-F02|CREDIARIO|30|2027-01-13||NÃO|OR-00000001/a0|a0|VENDAS",
                         "OR-00000001/a0-F03|CREDIARIO|30|2027-02-12||NÃO|OR-00000001/a0|a0|VENDAS"}));
  EXPECT_EQ(linhas("select numerocaixa,documento,formapagamento,concat(cast(valor as double)),cliente,vendedor,"
                   "numerodocumento from caixa order by recno"),
            (QStringList{"07|OR-00000001/a0-F01|DINHEIRO|40|Pedro|Bia|PRODUTO",
                         "07|OR-00000001/a0-F02|CREDIARIO|60|Pedro|Bia|PRODUTO"}));
  // Paid instalments write no receivable without EnviarPagamentosAvista; the till
  // movements are written all the same. Cash above the amount due: the amount due.
  p.executa("delete from recpag");
  p.executa("delete from caixa");
  config.EnviarPagamentosAvista = false;
  v.Pagamento[1] = 150;
  v.Pagamento[2] = 0;
  GravaPreviaCabecalho(sessao, previa);
  ASSERT_TRUE(ConfirmaPrevia(venda, previa, config, hoje).Confirmada);
  LancarPagamentoBalcao(venda, previa, config, QStringLiteral("OR-00000009/a0"), QStringLiteral("a0"));
  EXPECT_EQ(valor("select count(*) from recpag"), "0");
  EXPECT_EQ(linhas("select documento,concat(cast(valor as double)) from caixa"),
            QStringList{"OR-00000009/a0-F01|100"});
  // Cash and another form over the amount due: the cash kept is what the change
  // leaves of it, so the movements add up to the amount due.
  p.executa("delete from caixa");
  v.Pagamento[1] = 50;
  v.Pagamento[2] = 80;
  GravaPreviaCabecalho(sessao, previa);
  ASSERT_TRUE(ConfirmaPrevia(venda, previa, config, hoje).Confirmada);
  LancarPagamentoBalcao(venda, previa, config, QStringLiteral("OR-00000010/a0"), QStringLiteral("a0"));
  EXPECT_EQ(linhas("select documento,formapagamento,concat(cast(valor as double)) from caixa order by recno"),
            (QStringList{"OR-00000010/a0-F01|DINHEIRO|20", "OR-00000010/a0-F02|CREDIARIO|80"}));
}

}  // namespace
}  // namespace kvtest
