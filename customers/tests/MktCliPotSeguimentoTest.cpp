// The prospects' follow-up on a whole schema: stand-by, conversion, prospecting
// tickets and the text import, each whole or not at all.
#include <gtest/gtest.h>

#include <QBuffer>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "customers/MktCliPotSeguimento.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvDialogo.h"
#include "platform/KvWindows1252.h"
#include "tests/support/KvContadorParadoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace {

class MktCliPotSeguimentoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"clipot", "clistdby", "cliente", "cfblob", "venda", "os", "atendcli", "andamat", "icatividade"})
      p_.executa(QString("delete from ") + t);
    p_.executa("insert into clipot (recno,id_cliente,fantasia,nome,empresa,fonecomercial,celular,cpf) values "
               "(1,4,'BAR DO ZE','JOSE DA SILVA','LOJA','7133330000','71999990000','529.982.247-25'),"
               "(2,5,'PADARIA SOL','SOL LTDA','LOJA','7133331111','',''),"
               "(3,6,'MERCADO LUA','LUA LTDA','LOJA','','','')");
    kvtest::FixaRelogio("10/03/2026 08:30:00");
  }
  QString v(const QString& sql) { return p_.valor(sql); }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal cpfIgual_{clientepermitecpfigual, false};
};

TEST_F(MktCliPotSeguimentoTest, StandByCopiaEApagaJuntos) {
  const ResultadoSeguimento r = PoeCliPotEmStandBy(p_.rede(), 1, QStringLiteral("ANA"));
  ASSERT_TRUE(r.Feito) << r.Erro.toStdString() << r.Recusa.toStdString();
  EXPECT_EQ(v("select concat_ws('|',fantasia,nome,fonecomercial,cpf,inclusao) from clistdby"),
            "BAR DO ZE|JOSE DA SILVA|7133330000/71999990000|529.982.247-25|2026-03-10 08:30:00");
  EXPECT_EQ(v("select count(*) from clipot where recno=1"), "0");

  // A prospect a sale names stays, and gets no copy.
  p_.executa("insert into venda (numero,cliente) values ('VN-1','PADARIA SOL')");
  const ResultadoSeguimento k = PoeCliPotEmStandBy(p_.rede(), 2, QStringLiteral("ANA"));
  EXPECT_FALSE(k.Feito);
  EXPECT_FALSE(k.Recusa.isEmpty());
  EXPECT_EQ(v("select count(*) from clistdby"), "1");
  EXPECT_EQ(v("select count(*) from clipot where recno=2"), "1");

  // A failing delete takes the copy back with it.
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.startsWith("delete from clipot") ? 1146 : 0; });
  const ResultadoSeguimento f = PoeCliPotEmStandBy(p_.rede(), 3, QStringLiteral("ANA"));
  kv::teste::defineFalhaLancamento({});
  EXPECT_FALSE(f.Erro.isEmpty());
  EXPECT_EQ(v("select count(*) from clistdby"), "1");
  EXPECT_EQ(v("select count(*) from clipot where recno=3"), "1");
}

// The prospect converted or deleted at 12 after a0 listed it, before a0's
// stand-by or while it waits for the row: a0 is told so, and nothing is stored.
TEST_F(MktCliPotSeguimentoTest, StandByDeProspectoQueOutraEstacaoTirouEDito) {
  kvtest::DuasEstacoes e(p_.amb);
  const QString aviso = "ANA, este cliente potencial foi convertido ou excluído em outra estação: nada foi gravado !!!";
  e.B.executa("delete from clipot where recno=1");
  const ResultadoSeguimento r = PoeCliPotEmStandBy(e.A.Rede.get(), 1, QStringLiteral("ANA"));
  EXPECT_FALSE(r.Feito);
  EXPECT_EQ(r.Recusa, aviso);
  ResultadoSeguimento w;
  EXPECT_TRUE(e.B.seguraAteOutraEsperar({"delete from clipot where recno=2"}, "from clipot where recno",
                                        [&] { w = PoeCliPotEmStandBy(e.A.Rede.get(), 2, QStringLiteral("ANA")); }));
  EXPECT_FALSE(w.Feito);
  EXPECT_EQ(w.Recusa, aviso);
  EXPECT_EQ(v("select count(*) from clistdby"), "0");
}

TEST_F(MktCliPotSeguimentoTest, ConversaoInsereEApagaJuntos) {
  const ResultadoSeguimento r = ConverteCliPot(SessaoDoPrograma(), 1);
  ASSERT_TRUE(r.Feito) << r.Erro.toStdString();
  EXPECT_EQ(v("select concat_ws('|',fantasia,nome,ativo,clientedesde) from cliente"),
            "BAR DO ZE|JOSE DA SILVA|S|2026-03-10");
  EXPECT_EQ(v("select count(*) from clipot where recno=1"), "0");

  // A trade name already among the customers: refused, the prospect stays. The
  // message waits with no posting open (the prospect's row not locked).
  p_.executa("insert into cliente (id_cliente,fantasia) values (90,'PADARIA SOL')");
  p_.roteiro.responde("OK");
  const kv::ApresentadorMensagem roteiro = kv::apresentadorMensagem();
  QList<bool> emLancamento;
  kv::defineApresentadorMensagem([&](const kv::PedidoMensagem& m) {
    emLancamento << EmLancamento(p_.rede());
    return roteiro(m);
  });
  const ResultadoSeguimento d = ConverteCliPot(SessaoDoPrograma(), 2);
  kv::defineApresentadorMensagem(roteiro);
  EXPECT_EQ(emLancamento, QList<bool>{false});
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, [PADARIA SOL] já cadastrado em cliente !!!");
  EXPECT_FALSE(d.Feito);
  EXPECT_EQ(v("select count(*) from clipot where recno=2"), "1");
  EXPECT_EQ(v("select count(*) from cliente"), "2");

  // The prospect's delete fails: the customer is not left behind.
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.startsWith("delete from clipot") ? 1146 : 0; });
  const ResultadoSeguimento f = ConverteCliPot(SessaoDoPrograma(), 3);
  kv::teste::defineFalhaLancamento({});
  EXPECT_FALSE(f.Feito);
  EXPECT_EQ(v("select count(*) from cliente where fantasia='MERCADO LUA'"), "0");
  EXPECT_EQ(v("select count(*) from clipot where recno=3"), "1");
}

// The prospect converted (or deleted) at 12 after a0 listed it: a0 is told so,
// before the posting and in it, and nothing is stored.
TEST_F(MktCliPotSeguimentoTest, ConversaoDeProspectoQueOutraEstacaoTirouEDita) {
  kvtest::DuasEstacoes e(p_.amb);
  const QString aviso = "ANA, este cliente potencial foi convertido ou excluído em outra estação: nada foi gravado !!!";
  e.B.executa("delete from clipot where recno=1");
  p_.roteiro.limpa();
  EXPECT_FALSE(ConverteCliPot(SessaoDoPrograma(), 1).Feito);
  EXPECT_EQ(p_.roteiro.textos(), QStringList{aviso});
  // Deleted by 12 while a0's posting waits for the row: its check passed.
  p_.roteiro.limpa();
  bool feito = true;
  EXPECT_TRUE(e.B.seguraAteOutraEsperar({"delete from clipot where recno=2"}, "from clipot where recno",
                                        [&] { feito = ConverteCliPot(SessaoDoPrograma(), 2).Feito; }));
  EXPECT_FALSE(feito);
  EXPECT_EQ(p_.roteiro.textos(), QStringList{aviso});
  EXPECT_EQ(v("select count(*) from cliente"), "0");
}

TEST_F(MktCliPotSeguimentoTest, ProspeccaoUmAtendimentoPorCliente) {
  EXPECT_EQ(PrazoProspeccao(QDate(2026, 3, 10), 0), "13/03/2026 17:00:00");
  EXPECT_EQ(PrazoProspeccao(QDate(2026, 12, 30), 5), "04/01/2027 17:00:00");
  p_.executa("insert into icatividade (nomeatividade,tipoatividade,prazo,enviartexto,responsavel) values "
             "('LIGAR','Automática Calimo',0,'Ligar e oferecer o catálogo','ANA')");
  QStringList vistos;
  EXPECT_EQ(GeraAtendimentosProspeccao(SessaoDoPrograma(), "LIGAR", " where recno<>3",
                                       [&](const QString& n) { vistos << n; }),
            2);
  EXPECT_EQ(vistos.size(), 2);
  EXPECT_EQ(v("select concat_ws('|',cliente,prazoconclusao,problema,contato,prioridade,versao,sistema) from atendcli "
              "where cliente='BAR DO ZE'"),
            "BAR DO ZE|2026-03-13 17:00:00|Ligar e oferecer o catálogo|O MESMO|NORMAL|9.99.999|KELVOR");
  // Again over every prospect: only the one without a ticket of the activity gets one.
  EXPECT_EQ(GeraAtendimentosProspeccao(SessaoDoPrograma(), "LIGAR", ""), 1);
  EXPECT_EQ(v("select count(*) from atendcli"), "3");
  EXPECT_EQ(v("select count(distinct numero) from atendcli"), "3");
}

// A prospecting ticket that cannot be numbered (the counter refuses to move):
// no window waits on the user while the posting holds the prospect's row, the
// run stops with the reason and no ticket is written.
TEST_F(MktCliPotSeguimentoTest, ProspeccaoSemNumeroParaComOMotivo) {
  p_.executa("insert into icatividade (nomeatividade,tipoatividade,prazo,enviartexto,responsavel) values "
             "('LIGAR','Automática Calimo',0,'Ligar e oferecer o catálogo','ANA')");
  const kvtest::ContadorParado parado{p_, "Calimo"};
  kvtest::MensagemNoLancamento janelas(p_.rede());
  QString erro;
  const int feitos = GeraAtendimentosProspeccao(SessaoDoPrograma(), "LIGAR", "", {}, &erro);
  parado.Solta();
  EXPECT_EQ(feitos, -1);
  EXPECT_TRUE(erro.startsWith("não foi possível numerar o atendimento: ")) << erro.toStdString();
  EXPECT_TRUE(erro.contains("contador fora do ar")) << erro.toStdString();
  EXPECT_FALSE(janelas.algumAberto());
  EXPECT_EQ(v("select (select count(*) from atendcli)+(select count(*) from andamat)"), "0");
}

// Workstation 12 runs the same prospecting and is in the middle of PADARIA
// SOL's posting, its ticket written but not committed, when a0 reaches that
// prospect: a0 waits for 12's posting on the prospect's row and then finds its
// ticket, so PADARIA SOL gets one ticket (each made one before).
TEST_F(MktCliPotSeguimentoTest, ProspeccaoEmDuasEstacoesUmAtendimentoPorCliente) {
  p_.executa("insert into icatividade (nomeatividade,tipoatividade,prazo,enviartexto,responsavel) values "
             "('LIGAR','Automática Calimo',0,'Ligar e oferecer o catálogo','ANA')");
  kvtest::DuasEstacoes e(p_.amb);
  const SessaoPrograma a0 = SessaoDoPrograma();  // the program's own connections
  QString erro;
  int feitos = -2;
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {"select recno from clipot where fantasia='PADARIA SOL' for update",
       "insert into atendcli (numero,resumoproblema,cliente) values ('AT-00000090/12','LIGAR','PADARIA SOL')"},
      "clipot where fantasia", [&] { feitos = GeraAtendimentosProspeccao(a0, "LIGAR", " where recno=2", {}, &erro); }));
  EXPECT_EQ(feitos, 0) << erro.toStdString();
  EXPECT_EQ(p_.linhas("select numero from atendcli where cliente='PADARIA SOL'"), QStringList{"AT-00000090/12"});
}

// The prospecting tickets are numbered as the session they are given, with its
// company and ending with its workstation, whatever company and workstation the
// program holds now.
TEST_F(MktCliPotSeguimentoTest, ProspeccaoSegueASessao) {
  p_.executa("insert into icatividade (nomeatividade,tipoatividade,prazo,enviartexto,responsavel) values "
             "('LIGAR','Automática Calimo',0,'Ligar e oferecer o catálogo','ANA')");
  kvtest::GuardaEmpresa empresa{QStringLiteral("LOJA")};
  SessaoPrograma sessao = SessaoDoPrograma();
  sessao.Maquina = QStringLiteral("07");
  const bool multi = NumeracaoMultiEmpresa;
  kvtest::ProgramaAoContrario contrario;
  // The numbering per company is the shop's setting, not the session's.
  kvtest::GuardaGlobal numeracao{NumeracaoMultiEmpresa, multi};
  QString erro;
  ASSERT_EQ(GeraAtendimentosProspeccao(sessao, "LIGAR", " where recno<>3", {}, &erro), 2) << erro.toStdString();
  for (const QString& n : p_.linhas("select numero from atendcli")) EXPECT_TRUE(n.endsWith("/07")) << n.toStdString();
}

TEST_F(MktCliPotSeguimentoTest, ImportacaoDeTexto) {
  EXPECT_EQ(ChecaImportacaoCliPot("ANA", "", "A", "V").Foco, "EdArquivo");
  EXPECT_EQ(ChecaImportacaoCliPot("ANA", "f.txt", " ", "V").Texto, "ANA Atividade não pode ficar em branco !!!");
  EXPECT_EQ(ChecaImportacaoCliPot("ANA", "f.txt", "A", "").Foco, "CbVendedor");
  EXPECT_TRUE(ChecaImportacaoCliPot("ANA", "f.txt", "A", "V").Texto.isEmpty());

  // A Windows tool's file: Windows-1252, CR LF, a blank line, a line without ";".
  const QByteArray arquivo = TextoWindows1252("AÇOUGUE SÃO JOÃO;71 3333-0000;ramal 2\r\n\r\n  \r\n"
                                              "SÓ TELEFONE 7199\r\n" + QString(70, u'N') + ";" + QString(50, u'9'));
  QStringList progresso, cortes;
  const int n = ImportaCliPotTexto(
      p_.rede(), arquivo, "MERCADO", "JOAO",
      [&](int i, const QString& nome) { progresso << QString::number(i) + " - " + nome; }, nullptr, &cortes);
  ASSERT_EQ(n, 3);
  // What the columns could not hold is told by its line, never cut in silence.
  EXPECT_EQ(cortes, (QStringList{"linha 5: nome de 70 caracteres guardado com os primeiros 60",
                                 "linha 5: telefone de 50 caracteres guardado com os primeiros 40"}));
  EXPECT_EQ(progresso.value(0), "0 - AÇOUGUE SÃO JOÃO");
  EXPECT_EQ(p_.linhas("select concat_ws('|',fantasia,nome,fonecomercial,atividade,vendedor,inclusao) from clipot "
                      "where recno>3 order by recno"),
            (QStringList{"AÇOUGUE SÃO JOÃO|AÇOUGUE SÃO JOÃO|71 3333-0000;ramal 2|MERCADO|JOAO|2026-03-10 08:30:00",
                         "||SÓ TELEFONE 7199|MERCADO|JOAO|2026-03-10 08:30:00",
                         QString(60, u'N') + "|" + QString(60, u'N') + "|" + QString(40, u'9') +
                             "|MERCADO|JOAO|2026-03-10 08:30:00"}));
  EXPECT_EQ(v("select count(distinct id_cliente) from clipot"), "6");
  // UTF-8 is read as UTF-8.
  EXPECT_EQ(LeLinhaImportacaoCliPot(TextoImportacaoCliPot(QString("JOÃO;1").toUtf8())).Nome, "JOÃO");

  // A failing insert stores none of the file: the second block of rows fails
  // after the first was written.
  int vistos = 0;
  kv::teste::defineFalhaLancamento([&](const QString& sql) {
    return sql.startsWith("insert into clipot") && ++vistos == 2 ? 1146 : 0;
  });
  QByteArray grande;
  for (int i = 0; i < 501; ++i) grande += "P" + QByteArray::number(i) + ";1\n";
  QString erro;
  EXPECT_EQ(ImportaCliPotTexto(p_.rede(), grande, "MERCADO", "JOAO", {}, &erro), -1);
  kv::teste::defineFalhaLancamento({});
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_EQ(v("select count(*) from clipot"), "6");

  // The file is read only within the ceiling: at it, it is imported; one byte
  // more and nothing is read or stored, told with its name.
  for (const qint64 limite : {qint64(8), qint64(7)}) {
    QBuffer lista;
    lista.setData("A;1\nB;2\n");
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
    erro.clear();
    EXPECT_EQ(ImportaCliPotArquivo(p_.rede(), lista, "lista.txt", "MERCADO", "JOAO", {}, &erro, limite),
              limite == 8 ? 2 : -1);
    EXPECT_EQ(erro.startsWith("o arquivo [lista.txt] tem "), limite == 7) << erro.toStdString();
  }
  EXPECT_EQ(v("select count(*) from clipot"), "8");
}

}  // namespace
