// Issuing slips from receivables on the test server: the checks of the list and mark
// modes, the own numbers drawn from the account's counter (also by four workstations
// at once), the titles made from the work table, the bank of each code and the
// remittance file with its file number.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include "common/UntFuncoesImpressao.h"
#include "db/UntFuncoesSql.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvBoletoLayout.h"
#include "finance/tests/BoletoBancarioTeste.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "tables/TabListas.h"
#include "tests/support/KvDuasEstacoesTeste.h"

using namespace boletobancario;
using kvtest::BoletoBancarioTeste;
using kvtest::DuasEstacoes;

namespace {

class Boletos : public BoletoBancarioTeste {
protected:
  QString lista(const QString& Conta = QStringLiteral("SICREDI1")) const {
    return QStringLiteral("select * from recpag where clienteconta in ('%1','itau1','ITAU1') order by recno").arg(Conta);
  }
  // The remittance's refusal message (empty when it was written), its result in R.
  static QString recusaDaRemessa(const SessaoFinanceiro& S, ResultadoRemessa& R) {
    try {
      R = GeraRemessaBoletos(S, QString());
    } catch (const EKvErro& x) {
      return x.mensagem();
    }
    return QString();
  }
  // 12's write (De12) just before a0's first locking read inside a posting, a0's
  // snapshot already taken by a plain read there: what a plain re-read would miss.
  // Feito tells it ran; the caller switches the hook off.
  static void de12NaPrimeiraTrava(const SessaoFinanceiro& S, std::function<void()> De12, bool& Feito) {
    kv::teste::defineFalhaLancamento([&S, De12 = std::move(De12), &Feito](const QString& Sql) {
      if (Feito || !Sql.contains(QLatin1String("for update"))) return 0;
      Feito = true;
      TZQuery leitura(S.Rede);
      leitura.SQL.Add(QStringLiteral("select count(*) from recpag"));
      leitura.Open();
      De12();
      return 0;
    });
  }
  void marca(int Recno) { p.executa(QStringLiteral("insert into %1tmp.%2 (marca) values ('%3')")
                                        .arg(p.amb.banco(), tabela("marca")).arg(Recno)); }
};

// The checks, case by case: messages and the receivables taken.
TEST_F(Boletos, ChecagensDaListaEDasMarcas) {
  const SessaoFinanceiro s = sessao();
  const QString ana = s.Apelido();
  // No rows.
  EXPECT_EQ(ChecaRecebiveisBoleto(s, lista()).Mensagens,
            QStringList{ana + " não foram encontrados registros para gerar boleto !!!"});
  // A form whose name is part of an allowed one passes; DINHEIRO does not.
  const int a = recebivel("SICREDI1", QString(), 2, 150, "JOAO", "CARTAO");
  const int b = recebivel("SICREDI1", QString());
  SelecaoBoleto sel = ChecaRecebiveisBoleto(s, lista());
  EXPECT_TRUE(sel.Mensagens.isEmpty()) << sel.Mensagens.join('|').toStdString();
  EXPECT_EQ(sel.Recnos, (QList<int>{a, b}));
  EXPECT_FALSE(sel.ModoMarca);
  p.executa("insert into formapag (descricao,empresa,usarboleto,ativo) values ('CARNE','LOJA','N','S'),"
            "('CARNE','','S','S'),('DUPLICATA','FILIAL','S','S'),('DUPLICATA','','N','S'),('PIX','LOJA','S','S'),"
            "('PIX','','N','S'),('VELHA','','S','N')");
  // The allowed forms as the receivable's company (LOJA) has them (its own row,
  // else the row of no company), a form passing when its name (case aside) is
  // part of that list.
  const struct {
    const char* forma;
    bool permitida;
  } formas[] = {{"boleto", true},         {"PIX", true},    {"DINHEIRO", false},  {"CARTAO", true},
                {"BOLETO CARTAO", false}, {"CARNE", false}, {"CARN", false},      {"DUPLICATA", false},
                {"DUPLI", false},         {"VELHA", false}};
  for (const auto& f : formas) {
    SCOPED_TRACE(f.forma);
    for (const bool marcada : {false, true}) {
      const int c = recebivel("SICREDI1", QString(), 2, 150, "JOAO", QLatin1String(f.forma));
      if (marcada) marca(c);
      const QStringList esperadas =
          f.permitida ? QStringList{}
                      : QStringList{ana + " forma de pagamento " + QLatin1String(f.forma) +
                                    " não autorizada para geração de boleto !!!"};
      EXPECT_EQ(ChecaRecebiveisBoleto(s, lista()).Mensagens, esperadas) << (marcada ? "marcada" : "na lista");
      p.executa(QStringLiteral("delete from recpag where recno=%1").arg(c));
      p.executa(QStringLiteral("delete from %1tmp.%2").arg(p.amb.banco(), tabela("marca")));
    }
  }
  // itau1 and ITAU1 are one account in the list, two among the marks.
  p.executa("delete from recpag");
  p.executa("insert into conta (clienteconta,nomebanco,ativa) values ('ITAU1','BRADESCO','S')");
  const int i1 = recebivel("itau1", QString());
  const int i2 = recebivel("ITAU1", QString());
  EXPECT_TRUE(ChecaRecebiveisBoleto(s, lista()).Mensagens.isEmpty());
  marca(i1);
  marca(i2);
  sel = ChecaRecebiveisBoleto(s, lista());
  EXPECT_TRUE(sel.ModoMarca);
  EXPECT_EQ(sel.Mensagens, QStringList{ana + " existem contas diferentes para geração de boleto !!!"});
  // Marks: only the marked rows; marks without a receivable give the message.
  p.executa(QStringLiteral("delete from %1tmp.%2").arg(p.amb.banco(), tabela("marca")));
  marca(i2);
  sel = ChecaRecebiveisBoleto(s, lista());
  EXPECT_EQ(sel.Recnos, QList<int>{i2});
  p.executa(QStringLiteral("delete from %1tmp.%2").arg(p.amb.banco(), tabela("marca")));
  marca(999999);
  EXPECT_EQ(ChecaRecebiveisBoleto(s, lista()).Mensagens,
            QStringList{ana + " não foram encontrados registros para gerar boleto !!!"});
  // The cash account names no bank, an unknown account none at all: said before
  // anything is drawn.
  p.executa(QStringLiteral("delete from %1tmp.%2").arg(p.amb.banco(), tabela("marca")));
  p.executa("delete from recpag");
  p.executa("delete from conta where clienteconta='CAIXA'");
  p.executa("insert into conta (clienteconta,ativa,tipo) values ('CAIXA','S','C')");
  recebivel("CAIXA", QString());
  EXPECT_EQ(ChecaRecebiveisBoleto(s, lista("CAIXA")).Mensagens,
            QStringList{ana + " a conta CAIXA não tem um banco de cobrança: preencha o banco e os dados do boleto da "
                              "conta em Tabelas, Conta Corrente, boleto não gerado !!!"});
  p.executa("delete from recpag");
  recebivel("NENHUMA", QString());
  EXPECT_EQ(ChecaRecebiveisBoleto(s, lista("NENHUMA")).Mensagens,
            QStringList{ana + " a conta NENHUMA não está cadastrada, boleto não gerado !!!"});
  // A sale's receivable whose form and settings gave no account: the message
  // names the receivable and where its account is given, not a blank account.
  p.executa("delete from recpag");
  recebivel("", QString(), 2, 150, QStringLiteral("JOAO"), QStringLiteral("BOLETO"), QStringLiteral("000123-F01"));
  EXPECT_EQ(ChecaRecebiveisBoleto(s, lista("")).Mensagens,
            QStringList{ana + " o título 000123-F01 não tem Conta Depósito: informe a conta do título em Contas a "
                              "Receber (as próximas vendas a recebem da conta da forma de pagamento em Tabelas, Formas "
                              "de Pagamento, ou da Conta de Depósito em Configuração, Vida do cliente), boleto não "
                              "gerado !!!"});
}

// The marks count among the list's rows: a payable left marked on the payables'
// list (another account, a form barred from slips) refuses none of the listed
// receivables' slips, the whole list issued when none of its rows is marked,
// the marked one when one is.
TEST_F(Boletos, MarcaForaDaListaNaoRecusaNemSubstitui) {
  const SessaoFinanceiro s = sessao();
  const int a = recebivel("SICREDI1", QString());
  const int b = recebivel("SICREDI1", QString());
  const int pagar = recebivel("BANCO 1", QString(), 1, 80, QStringLiteral("FORNECEDOR X"), QStringLiteral("DINHEIRO"));
  marca(pagar);
  SelecaoBoleto sel = ChecaRecebiveisBoleto(s, lista());
  EXPECT_TRUE(sel.Mensagens.isEmpty()) << sel.Mensagens.join('|').toStdString();
  EXPECT_EQ(sel.Recnos, (QList<int>{a, b}));
  marca(b);
  sel = ChecaRecebiveisBoleto(s, lista());
  EXPECT_TRUE(sel.Mensagens.isEmpty()) << sel.Mensagens.join('|').toStdString();
  EXPECT_EQ(sel.Recnos, QList<int>{b});
  EXPECT_FALSE(sel.Recnos.contains(a));
}

// A marked receivable another workstation deleted, beside a mark left on an
// entry of another list: the issue stops on the gone one with its message, the
// other entry's account or form refusing nothing and no empty issue going on.
TEST_F(Boletos, MarcaSumidaAoLadoDeMarcaDeOutraLista) {
  const SessaoFinanceiro s = sessao();
  const QStringList nenhum{s.Apelido() + " não foram encontrados registros para gerar boleto !!!"};
  recebivel("SICREDI1", QString());
  DuasEstacoes duas(p.amb);
  const struct {
    const char* caso;
    const char* conta;
    int tipo;
    const char* forma;
  } outras[] = {{"a pagar em dinheiro", "BANCO 1", 1, "DINHEIRO"},
                {"a pagar em boleto", "BANCO 1", 1, "BOLETO"},
                {"a receber de outra conta", "OUTRA", 2, "BOLETO"}};
  for (const auto& o : outras) {
    SCOPED_TRACE(o.caso);
    const int outra = recebivel(QLatin1String(o.conta), QString(), o.tipo, 80, QStringLiteral("FORNECEDOR X"),
                                QLatin1String(o.forma));
    const int sumida = recebivel("SICREDI1", QString());
    marca(outra);
    marca(sumida);
    duas.B.executa(QStringLiteral("delete from recpag where recno=%1").arg(sumida));
    const SelecaoBoleto sel = ChecaRecebiveisBoleto(s, lista());
    EXPECT_EQ(sel.Mensagens, nenhum);
    EXPECT_TRUE(sel.Recnos.isEmpty());
    p.executa(QStringLiteral("delete from recpag where recno=%1").arg(outra));
    p.executa(QStringLiteral("delete from %1tmp.%2").arg(p.amb.banco(), tabela("marca")));
  }
}

// Counter 41, 42 and 43 held: the next numbers are 44 and 45; a written-off 46 does
// not block its number; "BOLETO" typed in the field is no number and takes 46; the
// work table carries each receivable.
TEST_F(Boletos, NossosNumerosDoContadorDaConta) {
  recebivel("SICREDI1", "42", 2);
  recebivel("SICREDI1", "0043", 4);
  recebivel("SICREDI1", "46", 8);
  recebivel("OUTRA", "44", 2);
  const int a = recebivel("SICREDI1", QString());
  const int b = recebivel("SICREDI1", "");
  const int c = recebivel("SICREDI1", "BOLETO");
  const SessaoFinanceiro s = sessao();
  const SelecaoBoleto sel =
      ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno in (%1,%2,%3) order by recno").arg(a).arg(b).arg(c));
  ASSERT_TRUE(sel.Mensagens.isEmpty()) << sel.Mensagens.join('|').toStdString();
  EXPECT_EQ(PreencheTabelaBoletos(s, sel), 3);
  EXPECT_EQ(linhas(QStringLiteral("select concat(recno,'|',numerodocumento) from recpag where recno in (%1,%2,%3) order by recno")
                       .arg(a).arg(b).arg(c)),
            (QStringList{QString::number(a) + "|44", QString::number(b) + "|45", QString::number(c) + "|46"}));
  EXPECT_EQ(valor("select nossonumero from conta where clienteconta='SICREDI1'"), "46");
  EXPECT_EQ(linhas(QStringLiteral("select concat(recno,'|',numerodocumento,'|',valorprevisto,'|',clienteconta) from %1tmp.%2 "
                                  "order by recno").arg(p.amb.banco(), tabela("tempboleto"))),
            (QStringList{QString::number(a) + "|44|150.0000|SICREDI1", QString::number(b) + "|45|150.0000|SICREDI1",
                         QString::number(c) + "|46|150.0000|SICREDI1"}));
  EXPECT_EQ(SorteiaNossoNumero(s, "SICREDI1", 0), "47");
}

// A receivable another workstation passed to another account after the list was
// read refuses the draw of the account's numbers (the single draws' road): it would
// take this account's next number, which a title of the other account already holds
// (two titles of one number there), where it was written to it.
TEST_F(Boletos, SorteioRecusaTituloQueMudouDeContaEmOutraEstacao) {
  DuasEstacoes e(p.amb);
  const qint64 c0 = valor("select nossonumero from conta where clienteconta='SICREDI1'").toLongLong();
  recebivel("BRADESCO1", QString::number(c0 + 1));
  const int a = recebivel("SICREDI1", QString());
  const SessaoFinanceiro s = sessao();
  const SelecaoBoleto sel = ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno=%1").arg(a));
  ASSERT_TRUE(sel.Mensagens.isEmpty()) << sel.Mensagens.join('|').toStdString();
  const QString documento = valor(QStringLiteral("select documento from recpag where recno=%1").arg(a));
  bool feito12 = false;
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    if (feito12 || !Sql.contains(QLatin1String("from conta")) || !Sql.contains(QLatin1String("for update"))) return 0;
    feito12 = true;
    e.B.executa(QStringLiteral("update recpag set clienteconta='BRADESCO1' where recno=%1").arg(a));
    return 0;
  });
  QString recusa;
  try {
    SorteiaNossosNumeros(s, QStringLiteral("SICREDI1"), {a});
  } catch (const EKvErro& x) {
    recusa = x.mensagem();
  }
  kv::teste::defineFalhaLancamento({});
  ASSERT_TRUE(feito12);
  EXPECT_EQ(recusa, s.Apelido() + ", o título " + documento +
                        " foi alterado em outra estação (a conta de SICREDI1 para BRADESCO1): nenhum nosso número foi "
                        "gravado, emita os boletos de novo !!!");
  EXPECT_EQ(valor(QStringLiteral("select coalesce(numerodocumento,'-') from recpag where recno=%1").arg(a)), "-");
  EXPECT_EQ(valor("select nossonumero from conta where clienteconta='SICREDI1'"), QString::number(c0));
}

// The draw takes a receivable for the account as the database matches the
// account: its name only retyped in letter case, accents or end blanks is the
// same account, whose numbers and counter the draw read; a blank in front or
// another name is another account and refuses the draw with nothing written.
TEST_F(Boletos, SorteioTomaAContaComoOBancoACompara) {
  const struct {
    const char* Conta;
    bool Mesma;
  } casos[] = {{"SICREDI1", true},  {"sicredi1", true},   {"Sicrédi1", true},  {"SICREDI1  ", true},
               {" SICREDI1", false}, {"SICREDI-1", false}, {"SICREDI01", false}, {"BRADESCO1", false}};
  const SessaoFinanceiro s = sessao();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Conta);
    const qint64 c0 = valor("select nossonumero from conta where clienteconta='SICREDI1'").toLongLong();
    const int a = recebivel(QString::fromUtf8(c.Conta), QString());
    QString recusa;
    QList<QString> numeros;
    try {
      numeros = SorteiaNossosNumeros(s, QStringLiteral("SICREDI1"), {a});
    } catch (const EKvErro& x) {
      recusa = x.mensagem();
    }
    const QString gravado = valor(QStringLiteral("select coalesce(numerodocumento,'-') from recpag where recno=%1").arg(a));
    if (c.Mesma) {
      EXPECT_TRUE(recusa.isEmpty()) << recusa.toStdString();
      EXPECT_EQ(numeros, QList<QString>{QString::number(c0 + 1)});
      EXPECT_EQ(gravado, QString::number(c0 + 1));
      EXPECT_EQ(valor("select nossonumero from conta where clienteconta='SICREDI1'"), QString::number(c0 + 1));
    } else {
      EXPECT_TRUE(recusa.contains(QStringLiteral("foi alterado em outra estação (a conta de SICREDI1 para "))) << recusa.toStdString();
      EXPECT_EQ(gravado, "-");
      EXPECT_EQ(valor("select nossonumero from conta where clienteconta='SICREDI1'"), QString::number(c0));
    }
  }
}

// a0's checks listed the slips of an instalment; 12 settles it, deletes it, issues
// its slip (its own number drawn there), writes it off or passes it to another
// account or customer before a0's work table is filled (a0's transaction already reading, its
// snapshot taken): the filling reads the instalment on its locked row and refuses
// naming it, with no number drawn, the counter as it was and the work table empty,
// where a slip went out for a paid or deleted instalment, or a second slip beside
// 12's. An instalment numbered before the checks (a slip printed again) settled
// meanwhile is refused the same way.
TEST_F(Boletos, PreenchimentoRecusaTituloBaixadoOuEmitidoEmOutraEstacao) {
  DuasEstacoes e(p.amb);
  const SessaoFinanceiro s = sessao();
  const QString fim = ": nenhum boleto foi gerado, emita os boletos de novo !!!";
  const struct {
    const char* nome;
    const char* numero;  // the instalment's own number when listed
    const char* de12;
    QString mensagem;
  } casos[] = {
      {"baixado", "", "update recpag set tipo='4',valorreal=150 where recno=%1",
       " não está mais em aberto no contas a receber (foi baixado, talvez em outra estação)"},
      {"baixado, já numerado", "93", "update recpag set tipo='4',valorreal=150 where recno=%1",
       " não está mais em aberto no contas a receber (foi baixado, talvez em outra estação)"},
      {"excluído", "", "delete from recpag where recno=%1", " foi excluído do contas a receber, talvez em outra estação"},
      {"perdido", "", "update recpag set tipo='8' where recno=%1", " foi alterado em outra estação (o tipo de 2 para 8)"},
      {"emitido", "", "update recpag set numerodocumento='555' where recno=%1",
       " teve o boleto emitido em outra estação (nosso número 555)"},
      {"conta", "", "update recpag set clienteconta='BRADESCO1' where recno=%1",
       " foi alterado em outra estação (a conta de SICREDI1 para BRADESCO1)"},
      {"cliente", "", "update recpag set cliente='ACME' where recno=%1",
       " foi alterado em outra estação (o cliente de JOAO para ACME)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from recpag");
    const int a = recebivel("SICREDI1", QString());
    const int b = recebivel("SICREDI1", QLatin1String(c.numero));
    const SelecaoBoleto sel =
        ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno in (%1,%2) order by recno").arg(a).arg(b));
    ASSERT_TRUE(sel.Mensagens.isEmpty()) << sel.Mensagens.join('|').toStdString();
    const QString documento = valor(QStringLiteral("select documento from recpag where recno=%1").arg(b));
    const QString contador = valor("select nossonumero from conta where clienteconta='SICREDI1'");
    bool feito12 = false;
    de12NaPrimeiraTrava(s, [&] { e.B.executa(QString::fromLatin1(c.de12).arg(b)); }, feito12);
    QString recusa;
    try {
      PreencheTabelaBoletos(s, sel);
    } catch (const EKvErro& x) {
      recusa = x.mensagem();
    }
    kv::teste::defineFalhaLancamento({});
    ASSERT_TRUE(feito12);
    EXPECT_EQ(recusa, s.Apelido() + ", o título " + documento + c.mensagem + fim);
    EXPECT_EQ(valor(QStringLiteral("select coalesce(numerodocumento,'-') from recpag where recno=%1").arg(a)), "-");
    EXPECT_EQ(valor("select nossonumero from conta where clienteconta='SICREDI1'"), contador);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from %1tmp.%2").arg(p.amb.banco(), tabela("tempboleto"))), "0");
  }
}

// 12 retypes the customer or the account of a listed instalment as the database
// takes for the same value ("joao " for JOAO, "Sicrédi1" for SICREDI1): the same
// payer and account, so a0's filling goes on and the slip is numbered.
TEST_F(Boletos, PreenchimentoAceitaClienteReescritoIgualNoBanco) {
  DuasEstacoes e(p.amb);
  const SessaoFinanceiro s = sessao();
  for (const char* de12 : {"update recpag set cliente='joao ' where recno=%1",
                           "update recpag set clienteconta='Sicrédi1' where recno=%1"}) {
    SCOPED_TRACE(de12);
    p.executa("delete from recpag");
    const int a = recebivel("SICREDI1", QString());
    const SelecaoBoleto sel = ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno=%1").arg(a));
    ASSERT_TRUE(sel.Mensagens.isEmpty()) << sel.Mensagens.join('|').toStdString();
    e.B.executa(QString::fromUtf8(de12).arg(a));
    EXPECT_EQ(PreencheTabelaBoletos(s, sel), 1);
    EXPECT_NE(valor(QStringLiteral("select coalesce(numerodocumento,'') from recpag where recno=%1").arg(a)), "");
  }
}

// A number held by an old row coded by the kind's letter ("B" open, "D" received)
// is taken as one of a row coded 2 or 4: the draw passes over it, where it gave the
// same own number to a second receivable of the account.
TEST_F(Boletos, NumeroDeRecebivelComALetraDoTipoNaoSeRepete) {
  const qint64 c0 = valor("select nossonumero from conta where clienteconta='SICREDI1'").toLongLong();
  recebivel("SICREDI1", QString::number(c0 + 1));
  p.executa(QStringLiteral("update recpag set tipo='B' where numerodocumento='%1'").arg(c0 + 1));
  recebivel("SICREDI1", QString::number(c0 + 2));
  p.executa(QStringLiteral("update recpag set tipo='D' where numerodocumento='%1'").arg(c0 + 2));
  EXPECT_EQ(SorteiaNossoNumero(sessao(), "SICREDI1", 0), QString::number(c0 + 3));
}

// Old rows carry the kind's letter: an open receivable coded "B" and a received one
// coded "D" hold their numbers as 2 and 4 do, so counter 41 with them at 42 and 43
// draws 44, not a number the bank already has on another title.
TEST_F(Boletos, NossoNumeroDeRecebivelComALetraDoTipoEstaTomado) {
  for (const auto& [numero, letra] : {std::pair{"42", "B"}, {"0043", "D"}}) {
    const int r = recebivel("SICREDI1", numero);
    p.executa(QStringLiteral("update recpag set tipo='%1' where recno=%2").arg(QLatin1String(letra)).arg(r));
  }
  EXPECT_EQ(SorteiaNossoNumero(sessao(), "SICREDI1", 0), "44");
}

// A long selection in recno order takes its numbers in runs written over their
// ranges: a number held by another receivable, a typed number and a receivable of
// another account between them each end a run, and every receivable gets the number
// a draw one at a time gives it.
TEST_F(Boletos, NumerosDeUmaSelecaoLongaPorFaixas) {
  const qint64 c0 = valor("select nossonumero from conta where clienteconta='SICREDI1'").toLongLong();
  const QString ocupado = QString::number(c0 + 20);
  recebivel("SICREDI1", ocupado, 2);
  QList<int> lista;
  int outra = 0;
  for (int i = 0; i < 80; ++i) {
    lista << recebivel("SICREDI1", i == 40 ? QStringLiteral("9000") : QString());
    if (i == 60) outra = recebivel("OUTRA", "777");
  }
  QStringList recnos, esperado;
  qint64 n = c0;
  for (int i = 0; i < lista.size(); ++i) {
    recnos << QString::number(lista[i]);
    if (i == 40) {
      esperado << QString::number(lista[i]) + "|9000";
      continue;
    }
    if (QString::number(++n) == ocupado) ++n;
    esperado << QString::number(lista[i]) + u'|' + QString::number(n);
  }
  const SessaoFinanceiro s = sessao();
  const SelecaoBoleto sel = ChecaRecebiveisBoleto(
      s, QStringLiteral("select * from recpag where recno in (%1) order by recno").arg(recnos.join(u',')));
  ASSERT_TRUE(sel.Mensagens.isEmpty()) << sel.Mensagens.join('|').toStdString();
  EXPECT_EQ(PreencheTabelaBoletos(s, sel), 80);
  EXPECT_EQ(linhas(QStringLiteral("select concat(recno,'|',numerodocumento) from recpag where recno in (%1) order by recno")
                       .arg(recnos.join(u','))),
            esperado);
  EXPECT_EQ(valor(QStringLiteral("select numerodocumento from recpag where recno=%1").arg(outra)), "777");
  EXPECT_EQ(valor("select nossonumero from conta where clienteconta='SICREDI1'"), QString::number(n));
}

// Four workstations drawing numbers of one account and remittances at once: no own
// number and no file number twice.
TEST_F(Boletos, QuatroEstacoesNaoRepetemNumeros) {
  const SessaoFinanceiro s = sessao();
  QList<int> recnos;
  for (int i = 0; i < 80; ++i) recnos << recebivel("SICREDI1", QString());
  std::atomic<int> falhas{0};
  std::vector<std::thread> estacoes;
  for (int e = 0; e < 4; ++e)
    estacoes.emplace_back([&, e] {
      try {
        TZConnection rede;
        CopiaConexaoRede(&rede);
        rede.Connect();
        SessaoFinanceiro se = s;
        se.Rede = &rede;
        for (int i = e; i < recnos.size(); i += 4) SorteiaNossoNumero(se, "SICREDI1", recnos[i]);
        for (int i = 0; i < 5; ++i)
          ExecutaLancamento(
              [&] {
                ExecutaSqlLancamento("update conta set numeroLote=coalesce(numeroLote,0)+1 where clienteconta='SICREDI1'", {},
                                     &rede);
              },
              &rede);
      } catch (const std::exception& x) {
        ADD_FAILURE() << x.what();
        ++falhas;
      }
    });
  for (auto& t : estacoes) t.join();
  ASSERT_EQ(falhas.load(), 0);
  const QStringList numeros = linhas("select numerodocumento from recpag where clienteconta='SICREDI1' order by numerodocumento+0");
  EXPECT_EQ(numeros.size(), 80);
  EXPECT_EQ(std::set<QString>(numeros.begin(), numeros.end()).size(), 80u);
  EXPECT_EQ(numeros.first(), "42");
  EXPECT_EQ(numeros.last(), "121");
  EXPECT_EQ(valor("select nossonumero from conta where clienteconta='SICREDI1'"), "121");
  EXPECT_EQ(valor("select numeroLote from conta where clienteconta='SICREDI1'"), "20");
}

// A return's branch or account field against the account's register: the same number
// without the zeros on the left (its last digits where the file has fewer positions),
// the digit where both have one; blank or zeros is no number where the register holds
// one, and any number where it holds none; the number followed by its digit is
// another account's number, and so is a field that is no number.
TEST(ConfereCampoRetorno, NumeroEDigitoComoOLayoutOsDa) {
  using C = CampoContaRetorno;
  const struct {
    const char *numero, *digito, *registro;
    C esperado;
  } casos[] = {{"12345", "7", "12345-7", C::Mesmo},       {"000000012345", "", "12345-7", C::Mesmo},
               {"2345", "7", "12345-7", C::Mesmo},        {"0057", "", "0057", C::Mesmo},
               {"1234567", "x", "1234567-X", C::Mesmo},   {"12345", "", "", C::Mesmo},
               {"00000", "", "0000", C::Mesmo},           {"12345", "7", "12345", C::Mesmo},
               {"", "", "12345-7", C::Vazio},             {"00000", "7", "12345-7", C::Vazio},
               {"0000", "", "0057", C::Vazio},            {"12346", "7", "12345-7", C::Outro},
               {"12345", "8", "12345-7", C::Outro},       {"123457", "", "12345-7", C::Outro},
               {"12345", "7", "1234-5", C::Outro},        {"0058", "", "0057-1", C::Outro},
               {"12 45", "", "12345", C::Outro},          {"1234", "", "12345", C::Outro}};
  for (const auto& c : casos)
    EXPECT_EQ(ConfereCampoRetorno(QLatin1String(c.numero), QLatin1String(c.digito), QLatin1String(c.registro)),
              c.esperado)
        << c.numero << '-' << c.digito << " / " << c.registro;
}

// The collections the account's register offers beside its bank each give their
// own class, whatever the bank code and the letter case; empty leaves the bank
// code's, a name the list does not hold none.
TEST(TipoCobrancaDaConta, CadaEscolhaDoCadastroDaSuaClasse) {
  using namespace kvboleto;
  QStringList escolhas;
  for (const ListaColuna& l : ListasDaGrade(QStringLiteral("TabGen"), QStringLiteral("conta"), ContextoListas()))
    if (l.Coluna == u"tipocobranca") escolhas = l.Itens;
  ASSERT_EQ(escolhas.size(), 8);
  EXPECT_TRUE(escolhas.first().isEmpty());
  const TKvTipoCobranca esperados[] = {cobCaixaSicob,      cobBicBanco,         cobBradescoSICOOB, cobSafraBradesco,
                                       cobBancoDoBrasilSICOOB, cobBancoCresolSCRS, cobUnicredSC};
  for (int i = 1; i < escolhas.size(); ++i) {
    ContaBoleto c;
    c.CodigoBanco = QStringLiteral("237");
    c.TipoCobranca = escolhas[i];
    EXPECT_EQ(TipoCobrancaDaConta(c), esperados[i - 1]) << escolhas[i].toStdString();
    c.TipoCobranca = QStringLiteral("  ") + escolhas[i].toUpper() + u' ';
    EXPECT_EQ(TipoCobrancaDaConta(c), esperados[i - 1]) << escolhas[i].toStdString();
  }
  ContaBoleto c;
  c.CodigoBanco = QStringLiteral("237");
  EXPECT_EQ(TipoCobrancaDaConta(c), cobBradesco);
  c.CodigoBanco = QStringLiteral("643");
  c.Carteira = QStringLiteral("9");
  EXPECT_EQ(TipoCobrancaDaConta(c), cobBancoPineBradesco);
  c.TipoCobranca = QStringLiteral("Sicob");
  EXPECT_EQ(TipoCobrancaDaConta(c), cobNenhum);
}

// The bank of each code and the remittance's file name.
TEST_F(Boletos, BancoENomeDoArquivoPorCodigo) {
  using namespace kvboleto;
  struct Caso {
    const char* codigo;
    TKvTipoCobranca tipo;
    const char* nome;
  } casos[] = {{"033", cobSantander, "LT7120324.rem"},   {"399", cobHSBC, "Remessa7.rem"},
               {"003", cobBancoDaAmazonia, "Remessa7.rem"}, {"237", cobBradesco, "CB7120324.rem"},
               {"001", cobBancoDoBrasil, "CBB7120324.rem"}, {"748", cobSicred, "Remessa7.rem"},
               {"999", cobNenhum, "Remessa7.rem"},        {"", cobNenhum, "Remessa7.rem"}};
  for (const Caso& c : casos) {
    EXPECT_EQ(TipoCobrancaDoCodigo(c.codigo), c.tipo) << c.codigo;
    EXPECT_EQ(NomeArquivoRemessa(c.codigo, 7, EncodeDate(2024, 3, 12)), c.nome) << c.codigo;
  }
  // The window's check digits.
  EXPECT_EQ(CalculoDigitoVerificadorLoteBradescoRural("1234-5", 42), "8");
  EXPECT_EQ(CalculoDigitoVerificadorLoteBradescoRural("", 0), "0");
  // 0123 by 0 1 9 7 (40), 45 by 3 1 (17), 67 by 9 7 (103), its last 7 once (7), 0000042
  // by 9 7 3 1 9 7 3 (34): 201, digit 9.
  EXPECT_EQ(CalculoDigitoVerificador("0123", "45", "67", 42), "9");
}

// The slips written as one PDF file: the file has precedence over the preview.
TEST_F(Boletos, ImpressaoEmPdfAntesDaPrevia) {
  const int a = recebivel("SICREDI1", QString());
  const SessaoFinanceiro s = sessao();
  PreencheTabelaBoletos(s, ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno=%1").arg(a)));
  bool previa = false;
  DefineVisualizacaoRelatorio([&](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas>) { previa = true; });
  kv::rel::InstalaSaidaRelatorio();
  const QString pdf = pasta.filePath("boletorel.pdf");
  EXPECT_EQ(ImprimeBoletos(s, QString(), true, true, pdf), 1);
  DefineVisualizacaoRelatorio({});
  EXPECT_FALSE(previa);
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("%PDF"));
}

// Marked receivables of two accounts, as the invoice's e-mail asks for their slips:
// refused, with the window's message and no PDF, where every slip went under the
// first account's beneficiary and bank.
TEST_F(Boletos, ImpressaoDeDuasContasRecusada) {
  marca(recebivel("SICREDI1", QString()));
  marca(recebivel("BRADESCO1", QString()));
  const SessaoFinanceiro s = sessao();
  kv::rel::InstalaSaidaRelatorio();
  PedidoBoletos pdf;
  pdf.SalvarPdf = true;
  pdf.ArquivoPdf = pasta.filePath("boletorel.pdf");
  QString recusa;
  try {
    GeraBoletoKv(s, pdf);
  } catch (const EKvErro& e) {
    recusa = e.mensagem();
  }
  EXPECT_EQ(recusa, MensagemContasDaTabelaBoletos(s.Apelido()));
  EXPECT_TRUE(recusa.startsWith(s.Apelido() + " existe mais de uma conta bancária na seleção de boletos"));
  EXPECT_FALSE(QFileInfo::exists(pdf.ArquivoPdf));
}

// The titles of the work table: interest per day, document digits, protest by the
// customer's Extra2, the payer a person or a company by his document, the message.
TEST_F(Boletos, TitulosDaTabelaDeBoletos) {
  const int a = recebivel("SICREDI1", QString(), 2, 150, "JOAO", "BOLETO", "VN-000123");
  const int b = recebivel("SICREDI1", QString(), 2, 80, "ACME");
  const SessaoFinanceiro s = sessao();
  p.executa("update conta set diasprotesto='5',diaslimiteretorno=0,multa=2 where clienteconta='SICREDI1'");
  p.executa("delete from cfblob where nome='boletofantasia'");
  p.executa("insert into cfblob (nome,status) values ('boletofantasia','F')");
  PreencheTabelaBoletos(s, ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno in (%1,%2) order by recno").arg(a).arg(b)));
  kvboleto::TKvBoleto boleto;
  const ContaBoleto conta = LeContaBoleto(s.Rede, "SICREDI1");
  PreencheDadosBanco(boleto, conta, s.Rede);
  EXPECT_EQ(boleto.Banco().TipoCobranca(), kvboleto::cobSicred);
  EXPECT_EQ(boleto.Cedente.Agencia(), "0710");
  EXPECT_EQ(boleto.Cedente.AgenciaDigito, "03");
  EXPECT_EQ(boleto.Cedente.ContaDigito, "6");
  EXPECT_EQ(boleto.Cedente.CNPJCPF(), "11.222.333/0001-81");
  ASSERT_EQ(MontaTitulosBoletos(s, boleto, conta, "Pagável até o vencimento", false), 2);
  const kvboleto::TKvTitulo& t = *boleto.ListadeBoletos[0];
  EXPECT_EQ(double(t.ValorMoraJuros), 0.10);
  EXPECT_EQ(t.NumeroDocumento, "000123");
  EXPECT_EQ(t.NossoNumero(), "00042");
  EXPECT_EQ(t.DataProtesto(), t.Vencimento() + 5);
  EXPECT_EQ(t.DataBaixa, 0);
  EXPECT_EQ(t.Sacado.Pessoa, kvboleto::pFisica);
  EXPECT_EQ(t.Mensagem, (QStringList{"Pagável até o vencimento", "Nota Fiscal:123"}));
  // The account's fine of 2 % is a percentage, for the banks that read its kind too.
  EXPECT_EQ(t.PercentualMulta, 2.0);
  EXPECT_FALSE(t.MultaValorFixo);
  EXPECT_EQ(t.CodigoMulta, kvboleto::cmPercentual);
  EXPECT_EQ(t.DataMulta, t.Vencimento() + 1);
  // With "boletofantasia" the customer's trade name opens the message.
  p.executa("update cfblob set status='T' where nome='boletofantasia'");
  MontaTitulosBoletos(s, boleto, conta, QString(), false);
  EXPECT_EQ(boleto.ListadeBoletos[0]->Mensagem, (QStringList{"Nome Fantasia:JOAO", "Nota Fiscal:123"}));
  const kvboleto::TKvTitulo& u = *boleto.ListadeBoletos[1];
  EXPECT_EQ(u.Sacado.Pessoa, kvboleto::pJuridica);
  EXPECT_EQ(u.DataProtesto(), 0);
  EXPECT_EQ(u.TotalParcelas(), 2);
  EXPECT_EQ(u.Parcela(), 2);
  // A beneficiary of a CPF issues as a person.
  p.executa("update conta set cpfcnpj='529.982.247-25' where clienteconta='SICREDI1'");
  kvboleto::TKvBoleto pessoa;
  PreencheDadosBanco(pessoa, LeContaBoleto(s.Rede, "SICREDI1"), s.Rede);
  EXPECT_EQ(pessoa.Cedente.TipoInscricao, kvboleto::pFisica);
  // An agency and account typed without a dash are the numbers, with no digit.
  p.executa("update conta set agencia='0710',numeroconta='12345' where clienteconta='SICREDI1'");
  kvboleto::TKvBoleto semTraco;
  PreencheDadosBanco(semTraco, LeContaBoleto(s.Rede, "SICREDI1"), s.Rede);
  EXPECT_EQ(semTraco.Cedente.Agencia(), "0710");
  EXPECT_EQ(semTraco.Cedente.AgenciaDigito, "");
  EXPECT_EQ(semTraco.Cedente.Conta(), "12345");
  EXPECT_EQ(semTraco.Cedente.ContaDigito, "");
}

// Protest days in the account's register that are no whole number ("5," where 5 was
// meant, "1.", "5d") were read as 0, or as the digits left, and the slip of a customer
// marked for protest went out without it (or protested on another day) without a
// word: now that slip is refused naming the account and what it holds; a customer not
// marked for protest is not held up by them.
TEST_F(Boletos, DiasDeProtestoQueNaoSaoNumeroRecusados) {
  const int joao = recebivel("SICREDI1", QString(), 2, 150, "JOAO");
  const int acme = recebivel("SICREDI1", QString(), 2, 80, "ACME");
  const SessaoFinanceiro s = sessao();
  for (const char* dias : {"5,", "1.", "5d", "*5", "1/"}) {
    SCOPED_TRACE(dias);
    p.executa(QStringLiteral("update conta set diasprotesto='%1' where clienteconta='SICREDI1'").arg(QLatin1String(dias)));
    const ContaBoleto conta = LeContaBoleto(s.Rede, "SICREDI1");
    {
      PreencheTabelaBoletos(s, ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno=%1").arg(joao)));
      kvboleto::TKvBoleto boleto;
      PreencheDadosBanco(boleto, conta, s.Rede);
      QString erro;
      try {
        MontaTitulosBoletos(s, boleto, conta, QString(), false);
      } catch (const EKvErro& e) {
        erro = e.mensagem();
      }
      EXPECT_EQ(erro, QStringLiteral("Os dias de protesto da conta bancária SICREDI1 (\"%1\") não são um número inteiro "
                                     "de dias: corrija-os no cadastro da conta; nenhum boleto foi gerado")
                          .arg(QLatin1String(dias)));
    }
    PreencheTabelaBoletos(s, ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno=%1").arg(acme)));
    kvboleto::TKvBoleto boleto;
    PreencheDadosBanco(boleto, conta, s.Rede);
    ASSERT_EQ(MontaTitulosBoletos(s, boleto, conta, QString(), false), 1);
    EXPECT_EQ(boleto.ListadeBoletos[0]->DataProtesto(), 0);
  }
  // Blanks around a whole number are no fault: " 5" is 5 days.
  p.executa("update conta set diasprotesto=' 5' where clienteconta='SICREDI1'");
  const ContaBoleto conta = LeContaBoleto(s.Rede, "SICREDI1");
  EXPECT_EQ(conta.DiasProtesto, 5);
  EXPECT_TRUE(conta.DiasProtestoRecusado.isEmpty());
}

// A customer marked for protest is protested only by an account that gives the days:
// with none (blank, 0 or a negative typed) the slip carries no protest date, so the
// printed slip announces no protest the remittance never asks for ("Protestar em 0
// dias corridos" beside a Sicredi detail of "0000").
TEST_F(Boletos, ProtestoSoComOsDiasDaConta) {
  const int a = recebivel("SICREDI1", QString(), 2, 150, "JOAO");
  const SessaoFinanceiro s = sessao();
  struct Caso {
    const char* dias;
    int depois;  // days from the due date to the protest; 0 for none
  } casos[] = {{"NULL", 0}, {"''", 0}, {"'0'", 0}, {"'-3'", 0}, {"'5'", 5}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dias);
    p.executa(QStringLiteral("update conta set diasprotesto=%1 where clienteconta='SICREDI1'").arg(QLatin1String(c.dias)));
    PreencheTabelaBoletos(s, ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno=%1").arg(a)));
    kvboleto::TKvBoleto boleto;
    const ContaBoleto conta = LeContaBoleto(s.Rede, "SICREDI1");
    PreencheDadosBanco(boleto, conta, s.Rede);
    ASSERT_EQ(MontaTitulosBoletos(s, boleto, conta, QString(), false), 1);
    const kvboleto::TKvTitulo& t = *boleto.ListadeBoletos[0];
    QStringList linhas;
    boleto.AdicionarMensagensPadroes(t, linhas);
    const QStringList protesto = linhas.filter(QStringLiteral("Protestar"));
    if (c.depois == 0) {
      EXPECT_EQ(t.DataProtesto(), 0);
      EXPECT_EQ(t.DiasDeProtesto, 0);
      EXPECT_TRUE(protesto.isEmpty()) << protesto.join(u'|').toStdString();
    } else {
      EXPECT_EQ(t.DataProtesto(), t.Vencimento() + c.depois);
      EXPECT_EQ(protesto, QStringList{QStringLiteral("Protestar em %1 dias corridos após o vencimento").arg(c.depois)});
    }
  }
}

// The interest per day of a slip is the cent of its amount, a half cent above:
// 3 % a month of 155,00 is 0,155 a day and of 105,00 0,105; under the half it
// stays below, taken once at the cent: of 14,96 it is 0,01496, not 0,0150 and
// then 0,02.
TEST_F(Boletos, JurosPorDiaComMeioCentavoVaiParaCima) {
  const int a = recebivel("SICREDI1", QString(), 2, 155);
  const int b = recebivel("SICREDI1", QString(), 2, 105);
  const int c = recebivel("SICREDI1", QString(), 2, 14.96);
  const SessaoFinanceiro s = sessao();
  p.executa("update conta set jurosmora=3 where clienteconta='SICREDI1'");
  PreencheTabelaBoletos(
      s, ChecaRecebiveisBoleto(
             s, QStringLiteral("select * from recpag where recno in (%1,%2,%3) order by recno").arg(a).arg(b).arg(c)));
  kvboleto::TKvBoleto boleto;
  const ContaBoleto conta = LeContaBoleto(s.Rede, "SICREDI1");
  PreencheDadosBanco(boleto, conta, s.Rede);
  ASSERT_EQ(MontaTitulosBoletos(s, boleto, conta, QString(), false), 3);
  EXPECT_EQ(double(boleto.ListadeBoletos[0]->ValorMoraJuros), 0.16);
  EXPECT_EQ(double(boleto.ListadeBoletos[1]->ValorMoraJuros), 0.11);
  EXPECT_EQ(double(boleto.ListadeBoletos[2]->ValorMoraJuros), 0.01);
}

// Rows of the work table without an own number, as the organizer lists an archived
// entry: its Recno is the archive's, and the receivable of that number is another
// document's, which keeps its own number (none, or 777) and lends none to the slip;
// the slip takes the account's next number, and a row of its own receivable still
// has its number written there. Such rows print: they name no receivable of theirs.
TEST_F(Boletos, NumeroSorteadoSoNoTituloDaPropriaLinha) {
  const int outro = recebivel("SICREDI1", QString(), 2, 90, "ACME", "BOLETO", "VN-000900");
  const int comNumero = recebivel("SICREDI1", "777", 2, 90, "ACME", "BOLETO", "VN-000901");
  const int proprio = recebivel("SICREDI1", QString(), 2, 150, "JOAO", "BOLETO", "VN-000902");
  const SessaoFinanceiro s = sessao();
  const auto linha = [&](int Recno, const QString& Documento) {
    ExecutaSql(
        QStringLiteral("insert into %1 (recno,clienteconta,cliente,numerodocumento,valorprevisto,datavencimento,"
                       "datadocumento,documento) values (%2,'SICREDI1','JOAO','',150,'2026-03-20','2026-03-02','%3')")
            .arg(tabela("tempboleto"))
            .arg(Recno)
            .arg(Documento),
        s.Tmp);
  };
  linha(outro, "AT-0001/a0-1");
  linha(comNumero, "AT-0001/a0-2");
  linha(proprio, "VN-000902");
  kvboleto::TKvBoleto boleto;
  const ContaBoleto conta = LeContaBoleto(s.Rede, "SICREDI1");
  PreencheDadosBanco(boleto, conta, s.Rede);
  ASSERT_EQ(MontaTitulosBoletos(s, boleto, conta, QString(), false), 3);
  QStringList nossos;
  for (int i = 0; i < boleto.ListadeBoletos.Count(); ++i) nossos << boleto.ListadeBoletos[i]->NossoNumero();
  EXPECT_EQ(nossos, (QStringList{"00042", "00043", "00044"}));
  EXPECT_EQ(
      linhas(QStringLiteral("select coalesce(numerodocumento,'-') from recpag where recno in (%1,%2,%3) order by recno")
                 .arg(outro)
                 .arg(comNumero)
                 .arg(proprio)),
      (QStringList{"-", "777", "44"}));
  EXPECT_EQ(valor("select nossonumero from conta where clienteconta='SICREDI1'"), "44");
  // Rows of another document's Recno are no listed receivable gone or changed: they print.
  kv::rel::InstalaSaidaRelatorio();
  EXPECT_EQ(ImprimeBoletos(s, QString(), false, true, pasta.filePath("boletos.pdf")), 3);
}

// The remittance of the work table: file numbers drawn in order, a name already in the
// folder never replaced (and its number not spent), Bradesco's one file a day.
TEST_F(Boletos, RemessaComNumeroDoArquivo) {
  const SessaoFinanceiro s = sessao();
  // Names with quotes and SQL go through as they are.
  p.executa("update cliente set nome='O''Brien; DROP TABLE recpag;--' where fantasia='JOAO'");
  const int a = recebivel("SICREDI1", QString());
  PreencheTabelaBoletos(s, ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno=%1").arg(a)));
  EXPECT_TRUE(valor(QStringLiteral("select complemento from %1tmp.%2").arg(p.amb.banco(), tabela("tempboleto")))
                  .startsWith("O'Brien; DROP TABLE recpag;--   CPF:529.982.247-25"));
  ResultadoRemessa r = GeraRemessaBoletos(s, QString());
  ASSERT_FALSE(r.Arquivo.isEmpty()) << r.Mensagem.toStdString();
  EXPECT_EQ(QFileInfo(r.Arquivo).fileName(), "Remessa1.rem");
  EXPECT_EQ(r.Mensagem, s.Apelido() + ", Arquivo de Lote Gerado com Sucesso na Pasta " + pasta.path() + "/txt !!!");
  QFile f(r.Arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> registros = f.readAll().split('\n');
  EXPECT_TRUE(registros[0].startsWith("01REMESSA01COBRANCA       12345"));
  EXPECT_EQ(registros[1].mid(47, 9), "262000428");
  EXPECT_EQ(registros[1].mid(234, 30).trimmed(), "O'BRIEN; DROP TABLE RECPAG;--");
  EXPECT_EQ(valor("select count(*) from recpag"), "1");
  // Remessa2.rem is there already: refused, numeroLote stays 1.
  QFile outro(pasta.path() + "/txt/Remessa2.rem");
  ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
  outro.write("x");
  outro.close();
  EXPECT_THROW(GeraRemessaBoletos(s, QString()), EKvErro);
  EXPECT_EQ(valor("select numeroLote from conta where clienteconta='SICREDI1'"), "1");
  QFile::remove(pasta.path() + "/txt/Remessa2.rem");
  r = GeraRemessaBoletos(s, QString());
  EXPECT_EQ(QFileInfo(r.Arquivo).fileName(), "Remessa2.rem");
  EXPECT_FALSE(QFileInfo::exists(r.Arquivo + ".parcial"));

  // Two accounts in the work table: refused.
  const int b = recebivel("BRADESCO1", QString());
  ExecutaSql(QStringLiteral("update %1 set clienteconta='BRADESCO1' where recno=%2").arg(tabela("tempboleto")).arg(b), s.Tmp);
  ExecutaSql(QStringLiteral("insert into %1 (recno,clienteconta,numerodocumento,valorprevisto,datavencimento) values "
                            "(%2,'BRADESCO1','7',10,'2026-03-20')").arg(tabela("tempboleto")).arg(b), s.Tmp);
  EXPECT_EQ(GeraRemessaBoletos(s, QString()).Mensagem,
            "Existe mais de uma conta bancária na seleção de boletos pra emitir lote, Verifique !!!");
  // Bradesco: the day's file refuses a second one, under the name without the
  // file number and under the program's own (its number between the prefix and the day).
  ExecutaSql(QStringLiteral("delete from %1 where clienteconta='SICREDI1'").arg(tabela("tempboleto")), s.Tmp);
  for (const char* nome : {"CB020326.rem", "CB7020326.rem"}) {
    SCOPED_TRACE(nome);
    QFile dia(pasta.path() + "/txt/" + nome);
    ASSERT_TRUE(dia.open(QIODevice::WriteOnly));
    dia.close();
    EXPECT_EQ(GeraRemessaBoletos(s, QString()).Mensagem,
              "Já foi gerado Lote com a data de hoje [ " + dia.fileName() + " ] não é possível Gerar dois lotes por dia !!!");
    ASSERT_TRUE(dia.remove());
  }
}

// LOJA's receivable for "DUPLO", a trade name OUTRA's customer (entered first)
// bears too: the slip's payer text, its payer and the remittance's payer are
// LOJA's customer, not OUTRA's document and address.
TEST_F(Boletos, SacadoEOClienteDaEmpresaDoTitulo) {
  p.executa("insert into cliente (fantasia,nome,cpf,cgc,endereco,numero,bairro,cidade,uf,cep,empresa) values "
            "('DUPLO','DUPLO DE FORA LTDA','','98765432000110','Rua Z','9','Longe','Pelotas','RS','96010-000','OUTRA'),"
            "('DUPLO','DUPLO DAQUI LTDA','','11444777000161','Rua A','1','Centro','Porto Alegre','RS','90010-000',"
            "'LOJA')");
  const SessaoFinanceiro s = sessao();
  const int a = recebivel("SICREDI1", QString(), 2, 150, "DUPLO");
  PreencheTabelaBoletos(s, ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno=%1").arg(a)));
  const QString complemento =
      valor(QStringLiteral("select complemento from %1tmp.%2").arg(p.amb.banco(), tabela("tempboleto")));
  EXPECT_TRUE(complemento.startsWith("DUPLO DAQUI LTDA")) << complemento.toStdString();
  EXPECT_FALSE(complemento.contains("FORA")) << complemento.toStdString();
  kvboleto::TKvBoleto boleto;
  const ContaBoleto conta = LeContaBoleto(s.Rede, "SICREDI1");
  PreencheDadosBanco(boleto, conta, s.Rede);
  ASSERT_EQ(MontaTitulosBoletos(s, boleto, conta, QString(), false), 1);
  const kvboleto::TKvTitulo& t = *boleto.ListadeBoletos[0];
  EXPECT_EQ(t.Sacado.NomeSacado, "DUPLO DAQUI LTDA");
  EXPECT_EQ(t.Sacado.Cidade, "Porto Alegre");
  ResultadoRemessa r = GeraRemessaBoletos(s, QString());
  ASSERT_FALSE(r.Arquivo.isEmpty()) << r.Mensagem.toStdString();
  QFile f(r.Arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().split('\n').value(1).mid(234, 30).trimmed(), "DUPLO DAQUI LTDA");
}

// A bank that names its own remittance files: Inter's go out under CI400_001_ and the
// file's number in seven digits, one file after the other, where the slip window wrote
// them as Remessa1.rem; a name of its own already in the folder is never replaced.
TEST_F(Boletos, RemessaComONomeDoBanco) {
  const SessaoFinanceiro s = sessao();
  p.executa("insert into banco (codigo,descricao) values ('077','INTER')");
  p.executa("insert into conta (clienteconta,nomebanco,agencia,numeroconta,codigocedente,cpfcnpj,nossonumero,"
            "layoutcnab,carteira,empresa,nomecedente,ativa) values ('INTER1','INTER','0001-9','123456789-0',"
            "'1234567','11222333000181','0','CNAB400','112','LOJA','Loja Ltda','S')");
  const QString txt = pasta.path() + "/txt";
  const int a = recebivel("INTER1", QString());
  for (const char* esperado : {"CI400_001_0000001.rem", "CI400_001_0000002.rem"}) {
    SCOPED_TRACE(esperado);
    PreencheTabelaBoletos(s, ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno=%1").arg(a)));
    const ResultadoRemessa r = GeraRemessaBoletos(s, QString());
    EXPECT_EQ(r.Arquivo, txt + "/" + esperado) << r.Mensagem.toStdString();
    QFile f(r.Arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("01REMESSA"));
  }
  EXPECT_EQ(QDir(txt).entryList(QDir::Files), (QStringList{"CI400_001_0000001.rem", "CI400_001_0000002.rem"}));
  // The next name is there already: refused, the file kept and the file number not spent.
  QFile outro(txt + "/CI400_001_0000003.rem");
  ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
  outro.write("x");
  outro.close();
  EXPECT_THROW(GeraRemessaBoletos(s, QString()), EKvErro);
  EXPECT_EQ(valor("select numeroLote from conta where clienteconta='INTER1'"), "2");
  ASSERT_TRUE(outro.open(QIODevice::ReadOnly));
  EXPECT_EQ(outro.readAll(), QByteArray("x"));
}

// The day's remittance file looked for before a new one: the bank's own names,
// with or without the file number, letter case aside; another day's, another
// bank's and a file being written do not count.
TEST(BoletoRegras, LoteDoDiaPelosNomesDoPrograma) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const TDateTime hoje = EncodeDate(2026, 3, 2);
  struct Caso {
    const char* arquivo;
    const char* banco;
    bool achado;
  } casos[] = {{"CB7020326.rem", "237", true},      {"cb12020326.REM", "237", true},
               {"CB020326.rem", "237", true},       {"CB7010326.rem", "237", false},
               {"CBB7020326.rem", "237", false},    {"CBB7020326.rem", "001", true},
               {"CB7020326.rem", "001", false},     {"LT3020326.rem", "033", true},
               {"CB7020326.rem.7.31.parcial", "237", false}, {"Remessa7.rem", "748", false},
               {"xCB7020326.rem", "237", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.arquivo);
    QDir(pasta.path()).removeRecursively();
    QDir().mkpath(pasta.path());
    QFile f(pasta.path() + "/" + c.arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(LoteDoDia(pasta.path(), c.banco, hoje), c.achado ? pasta.path() + "/" + c.arquivo : QString());
  }
}

// Itaú and Santander name their day's files alike ("LT", the file number, the day):
// the one the header names as the other bank's is that bank's lot and refuses no
// remittance of this one, in CNAB 400 (the bank at 77-79) as in CNAB 240 (at 1-3);
// a file of this bank, or one whose header names no bank, still refuses it.
TEST(BoletoRegras, LoteDoDiaDeOutroBancoDeMesmoNome) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const TDateTime hoje = EncodeDate(2026, 3, 2);
  const auto cnab400 = [](const char* Banco) -> QByteArray {
    const QByteArray cabeca = QByteArray("01REMESSA01COBRANCA").leftJustified(76, ' ') + QByteArray(Banco);
    return cabeca.leftJustified(394, ' ') + "000001\r\n" + QByteArray("1").leftJustified(400, '0') + "\r\n";
  };
  const auto cnab240 = [](const char* Banco) -> QByteArray {
    return QByteArray(QByteArray(Banco) + "00000").leftJustified(240, ' ') + "\r\n";
  };
  struct Caso {
    const char* banco;
    QByteArray conteudo;
    bool achado;
  } casos[] = {{"341", cnab400("033"), false}, {"033", cnab400("341"), false}, {"341", cnab240("033"), false},
               {"033", cnab240("341"), false}, {"341", cnab400("341"), true},  {"033", cnab240("033"), true},
               {"341", QByteArray(), true},    {"341", QByteArray("LT incompleto\r\n"), true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.banco) + " " + c.conteudo.left(80).toStdString());
    QDir(pasta.path()).removeRecursively();
    QDir().mkpath(pasta.path());
    QFile f(pasta.path() + "/LT7020326.rem");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.conteudo);
    f.close();
    EXPECT_EQ(LoteDoDia(pasta.path(), c.banco, hoje), c.achado ? pasta.path() + "/LT7020326.rem" : QString());
  }
}

// An account that lacks a datum the remittance needs: the refusal names the
// column of the account register to fill and where it opens, and nothing is
// drawn or written.
TEST_F(Boletos, RemessaSemDadoDaContaDizOndeInformar) {
  const SessaoFinanceiro s = sessao();
  p.executa("update conta set nomecedente='' where clienteconta='SICREDI1'");
  const int a = recebivel("SICREDI1", QString());
  PreencheTabelaBoletos(s, ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno=%1").arg(a)));
  try {
    GeraRemessaBoletos(s, QString());
    ADD_FAILURE() << "no refusal";
  } catch (const EKvErro& e) {
    EXPECT_EQ(e.mensagem(), "Nome do cedente não informado: informe-o na coluna [Nome Cedente] da conta [SICREDI1] no "
                            "cadastro de Conta Corrente (Financeiro, Conta corrente).");
  }
  EXPECT_EQ(valor("select coalesce(numeroLote,0) from conta where clienteconta='SICREDI1'"), "0");
  EXPECT_EQ(OndeInformarDadoDaConta("Dígito da agência não informado", "BB"),
            "Dígito da agência não informado: informe-o na coluna [Agência] da conta [BB] no cadastro de Conta "
            "Corrente (Financeiro, Conta corrente), depois do número e de um traço (ex.: 1234-5).");
  EXPECT_EQ(OndeInformarDadoDaConta("Lista de Boletos está vazia", "BB"), "Lista de Boletos está vazia");
}

// a0 listed two slips; 12 settles, deletes or changes one of them (its amount,
// due date, own number, account, or customer, the payer the slip bears) after the
// remittance's posting began reading (its snapshot taken): the title is held
// against its row as locked, and the remittance is refused naming it, with no file,
// no file number and the other slip's number as it was; printing the listed slips
// then is refused the same way, with no PDF, but for the settled one (a print may be
// of an entry paid when listed).
TEST_F(Boletos, RemessaRecusaTituloMudadoEmOutraEstacao) {
  DuasEstacoes e(p.amb);
  const SessaoFinanceiro s = sessao();
  const QString fim = ": nenhuma remessa foi gerada, feche a tela e emita os boletos de novo !!!";
  const QString fimImpressao = ": nenhum boleto foi impresso, feche a tela e emita os boletos de novo !!!";
  const QString pdf = pasta.filePath("boletos.pdf");
  kv::rel::InstalaSaidaRelatorio();
  const struct {
    const char* nome;
    const char* de12;
    QString mensagem;
  } casos[] = {
      {"baixado", "update recpag set tipo=4,valorreal=150 where recno=%1",
       " não está mais em aberto no contas a receber (foi baixado, talvez em outra estação)"},
      {"excluído", "delete from recpag where recno=%1", " foi excluído do contas a receber, talvez em outra estação"},
      {"valor", "update recpag set valorprevisto=180.5 where recno=%1",
       " foi alterado em outra estação (o valor de R$ 150,00 para R$ 180,50)"},
      {"vencimento", "update recpag set datavencimento='2026-04-20' where recno=%1",
       " foi alterado em outra estação (o vencimento de 20/03/2026 para 20/04/2026)"},
      {"nosso número", "update recpag set numerodocumento='555' where recno=%1",
       " foi alterado em outra estação (o nosso número de 93 para 555)"},
      {"conta", "update recpag set clienteconta='BRADESCO1' where recno=%1",
       " foi alterado em outra estação (a conta de SICREDI1 para BRADESCO1)"},
      {"cliente", "update recpag set cliente='MARIA' where recno=%1",
       " foi alterado em outra estação (o cliente de JOAO para MARIA)"},
      {"empresa", "update recpag set empresa='FILIAL' where recno=%1",
       " foi alterado em outra estação (a empresa de LOJA para FILIAL)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from recpag");
    const int a = recebivel("SICREDI1", QString());
    const int b = recebivel("SICREDI1", QStringLiteral("93"));
    PreencheTabelaBoletos(
        s, ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno in (%1,%2)").arg(a).arg(b)));
    const QString documento = valor(QStringLiteral("select documento from recpag where recno=%1").arg(b));
    const QString antes = valor(
        "select concat(coalesce(numeroLote,0),'|',nossonumero) from conta where "
        "clienteconta='SICREDI1'");
    const QString numeroA = valor(QStringLiteral("select numerodocumento from recpag where recno=%1").arg(a));
    bool feito12 = false;
    de12NaPrimeiraTrava(s, [&] { e.B.executa(QString::fromLatin1(c.de12).arg(b)); }, feito12);
    QString recusa;
    try {
      GeraRemessaBoletos(s, QString());
    } catch (const EKvErro& x) {
      recusa = x.mensagem();
    }
    kv::teste::defineFalhaLancamento({});
    ASSERT_TRUE(feito12);
    EXPECT_EQ(recusa, s.Apelido() + ", o título " + documento + " (nosso número 93)" + c.mensagem + fim);
    EXPECT_EQ(QDir(pasta.path() + "/txt").entryList(QDir::Files), QStringList{});
    EXPECT_EQ(valor("select concat(coalesce(numeroLote,0),'|',nossonumero) from conta where clienteconta='SICREDI1'"),
              antes);
    EXPECT_EQ(valor(QStringLiteral("select numerodocumento from recpag where recno=%1").arg(a)), numeroA);
    recusa.clear();
    try {
      ImprimeBoletos(s, QString(), false, true, pdf);
    } catch (const EKvErro& x) {
      recusa = x.mensagem();
    }
    const bool baixado = QLatin1String(c.nome) == QLatin1String("baixado");
    EXPECT_EQ(recusa, baixado
                          ? QString()
                          : s.Apelido() + ", o título " + documento + " (nosso número 93)" + c.mensagem + fimImpressao);
    EXPECT_EQ(QFileInfo::exists(pdf), baixado);
    QFile::remove(pdf);
  }
}

// 12 retypes the account or the customer of a listed slip as the database takes
// for the same value ("Sicrédi1 " for SICREDI1, "joao " for JOAO) after a0 filled
// its work table: the same account and payer, so a0's remittance is written and
// its print goes, where both were refused as changed at another workstation.
TEST_F(Boletos, RemessaAceitaContaEClienteReescritosIgualNoBanco) {
  DuasEstacoes e(p.amb);
  const SessaoFinanceiro s = sessao();
  kv::rel::InstalaSaidaRelatorio();
  const QString pdf = pasta.filePath("boletos.pdf");
  for (const char* de12 : {"update recpag set clienteconta='Sicrédi1 ' where recno=%1",
                           "update recpag set cliente='joao ' where recno=%1"}) {
    SCOPED_TRACE(de12);
    p.executa("delete from recpag");
    const int a = recebivel("SICREDI1", QString());
    const int b = recebivel("SICREDI1", QStringLiteral("93"));
    PreencheTabelaBoletos(
        s, ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno in (%1,%2)").arg(a).arg(b)));
    e.B.executa(QString::fromUtf8(de12).arg(b));
    const ResultadoRemessa r = GeraRemessaBoletos(s, QString());
    EXPECT_FALSE(r.Arquivo.isEmpty()) << r.Mensagem.toStdString();
    EXPECT_EQ(r.Titulos, 2);
    QString recusa;
    try {
      ImprimeBoletos(s, QString(), false, true, pdf);
    } catch (const EKvErro& x) {
      recusa = x.mensagem();
    }
    EXPECT_EQ(recusa, QString());
    EXPECT_TRUE(QFileInfo::exists(pdf));
    QFile::remove(pdf);
  }
}

// 12 deletes the account while a0's remittance is being posted (its titles already
// checked and numbered): the file number is drawn from no row, so the remittance is
// refused with no file, where it was written as file number 0 and told generated.
TEST_F(Boletos, RemessaRecusaContaExcluidaEmOutraEstacao) {
  DuasEstacoes e(p.amb);
  const SessaoFinanceiro s = sessao();
  const int a = recebivel("SICREDI1", QString());
  const int b = recebivel("SICREDI1", "93");
  PreencheTabelaBoletos(
      s, ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno in (%1,%2)").arg(a).arg(b)));
  const QString antes = valor(QStringLiteral("select group_concat(numerodocumento order by recno) from recpag"));
  bool feito12 = false;
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    if (feito12 || !Sql.contains(QLatin1String("numeroLote=coalesce"))) return 0;
    feito12 = true;
    e.B.executa("delete from conta where clienteconta='SICREDI1'");
    return 0;
  });
  ResultadoRemessa r;
  const QString recusa = recusaDaRemessa(s, r);
  kv::teste::defineFalhaLancamento({});
  ASSERT_TRUE(feito12);
  EXPECT_EQ(recusa, s.Apelido() + ", a conta bancária SICREDI1 foi excluída, talvez em outra estação: nenhuma "
                                  "remessa foi gerada !!!")
      << r.Arquivo.toStdString();
  EXPECT_EQ(QDir(pasta.path() + "/txt").entryList(QDir::Files), QStringList{});
  EXPECT_EQ(valor(QStringLiteral("select group_concat(numerodocumento order by recno) from recpag")), antes);
}

// Old rows carry the kind's letter: an open receivable coded "B" is open and goes
// into the remittance, where it refused the whole remittance as settled; one coded
// "D" (received) is refused as one coded 4 is.
TEST_F(Boletos, RemessaDeRecebivelComALetraDoTipo) {
  const SessaoFinanceiro s = sessao();
  for (const auto& [letra, aberto] : {std::pair{"B", true}, {"D", false}}) {
    SCOPED_TRACE(letra);
    p.executa("delete from recpag");
    QDir(pasta.path() + "/txt").removeRecursively();
    const int a = recebivel("SICREDI1", QStringLiteral("93"));
    p.executa(QStringLiteral("update recpag set tipo='%1' where recno=%2").arg(QLatin1String(letra)).arg(a));
    PreencheTabelaBoletos(s, ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno=%1").arg(a)));
    ResultadoRemessa r;
    const QString recusa = recusaDaRemessa(s, r);
    const QString documento = valor(QStringLiteral("select documento from recpag where recno=%1").arg(a));
    EXPECT_EQ(recusa, aberto ? QString()
                             : s.Apelido() + ", o título " + documento +
                                   " (nosso número 93) não está mais em aberto no contas a receber (foi baixado, "
                                   "talvez em outra estação): nenhuma remessa foi gerada, feche a tela e emita os "
                                   "boletos de novo !!!");
    EXPECT_EQ(r.Arquivo.isEmpty(), !aberto) << r.Mensagem.toStdString();
  }
}

// A stop between the commit and the file's name (a kill there) leaves the file under
// its partial name: the next opening finishes it, so the file and its committed
// number agree; a failed commit leaves no file, no file number and no own number.
TEST_F(Boletos, RemessaParadaDepoisDoCommitConcluidaAoAbrir) {
  const SessaoFinanceiro s = sessao();
  const int a = recebivel("SICREDI1", "77");
  const int b = recebivel("SICREDI1", QString());
  // A row the screen did not number: the remittance draws its number.
  ExecutaSql(QStringLiteral("insert into %1 (recno,clienteconta,cliente,numerodocumento,valorprevisto,datavencimento,"
                            "datadocumento,documento) select recno,clienteconta,cliente,numerodocumento,valorprevisto,"
                            "datavencimento,datadocumento,documento from %2.recpag where recno in (%3,%4)")
                 .arg(tabela("tempboleto"), p.amb.banco())
                 .arg(a)
                 .arg(b),
             s.Tmp);
  const QString txt = pasta.path() + "/txt";
  // The commit fails: nothing is kept.
  kv::teste::defineFalhaLancamento([](const QString& Sql) { return Sql.contains("numeroLote=coalesce") ? 1064 : 0; });
  EXPECT_THROW(GeraRemessaBoletos(s, QString()), std::exception);
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(QDir(txt).entryList(QDir::Files), QStringList{});
  EXPECT_EQ(valor("select concat(coalesce(numeroLote,0),'|',nossonumero) from conta where clienteconta='SICREDI1'"), "0|41");
  EXPECT_EQ(valor(QStringLiteral("select coalesce(numerodocumento,'-') from recpag where recno=%1").arg(b)), "-");
  // Stopped after the commit, as a kill would.
  EXPECT_THROW(GeraRemessaBoletos(s, QString(), [] { throw EKvErro(QStringLiteral("parada")); }), EKvErro);
  EXPECT_EQ(valor("select numeroLote from conta where clienteconta='SICREDI1'"), "1");
  EXPECT_FALSE(QFileInfo::exists(txt + "/Remessa1.rem"));
  ASSERT_EQ(QDir(txt).entryList({"*.parcial"}, QDir::Files).size(), 1);
  // The next opening finishes it and says so.
  const QStringList avisos = ConcluiRemessasPendentes(s);
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos[0].contains("Remessa1.rem da conta SICREDI1 (arquivo número 1)")) << avisos[0].toStdString();
  EXPECT_EQ(QDir(txt).entryList(QDir::Files), QStringList{"Remessa1.rem"});
  QFile f(txt + "/Remessa1.rem");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> registros = f.readAll().split('\n');
  EXPECT_EQ(registros[0].mid(110, 7), "0000001");  // the file's number, as committed
  EXPECT_EQ(std::count_if(registros.begin(), registros.end(), [](const QByteArray& R) { return R.startsWith('1'); }), 2);
  EXPECT_EQ(valor(QStringLiteral("select numerodocumento from recpag where recno=%1").arg(b)), "42");
  // A file whose number was never committed is discarded.
  QFile fantasma(txt + "/Remessa2.rem.2.5349435245444931.parcial");
  ASSERT_TRUE(fantasma.open(QIODevice::WriteOnly));
  fantasma.close();
  const QStringList descartes = ConcluiRemessasPendentes(s);
  ASSERT_EQ(descartes.size(), 1);
  EXPECT_TRUE(descartes[0].contains("foi descartada")) << descartes[0].toStdString();
  EXPECT_EQ(QDir(txt).entryList(QDir::Files), QStringList{"Remessa1.rem"});
}

// Two banks whose files the program names alike (Itaú and Santander: LT, the number
// and the day; Sicredi and Banrisul: Remessa and the number) reach the same file
// number: the second bank's remittance passes over the number whose name the
// first one's file holds and goes out under the next, where it was refused under
// that number again and again (the number undone with the refusal) and the other
// bank's file was left as it was.
TEST_F(Boletos, RemessaPassaONumeroDoArquivoDeOutroBanco) {
  const SessaoFinanceiro s = sessao();
  p.executa("insert into banco (codigo,descricao) values ('341','ITAU'),('041','BANRISUL')");
  p.executa(
      "insert into conta (clienteconta,nomebanco,agencia,numeroconta,codigocedente,cpfcnpj,nossonumero,"
      "layoutcnab,carteira,empresa,nomecedente,numeroLote,ativa) values "
      "('ITAU9','ITAU','0057','12345-7','1234512345','11222333000181','0','CNAB400','109','LOJA','Loja Ltda',6,'S'),"
      "('SANTANDER9','SANTANDER','4321-9','1234567-8','1234567','11222333000181','0','CNAB400','101','LOJA',"
      "'Loja Ltda',6,'S'),"
      "('BANRISUL9','BANRISUL','0101','123456789-1','123456789','11222333000181','0','CNAB400','1','LOJA',"
      "'Loja Ltda',6,'S')");
  p.executa("update conta set numeroLote=6 where clienteconta='SICREDI1'");
  const QString txt = pasta.path() + "/txt";
  const auto preenche = [&](const char* Conta) {
    const int a = recebivel(QLatin1String(Conta), QString());
    PreencheTabelaBoletos(s, ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno=%1").arg(a)));
  };
  const auto remessa = [&](const char* Conta) {
    preenche(Conta);
    return GeraRemessaBoletos(s, QString());
  };
  struct Caso {
    const char* primeira;
    const char* segunda;
    const char* nome;         // the name both file numbers 7 give
    const char* nomeSegunda;  // the second one's, under file number 8
    const char* bancoSegunda;
  } casos[] = {{"SANTANDER9", "ITAU9", "LT7020326.rem", "LT8020326.rem", "341"},
               {"ITAU9", "SANTANDER9", "LT7020326.rem", "LT8020326.rem", "033"},
               {"SICREDI1", "BANRISUL9", "Remessa7.rem", "Remessa8.rem", "041"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.primeira) + " " + c.segunda);
    QDir(txt).removeRecursively();
    p.executa("update conta set numeroLote=6");
    const ResultadoRemessa r1 = remessa(c.primeira);
    ASSERT_EQ(r1.Arquivo, txt + "/" + c.nome) << r1.Mensagem.toStdString();
    QFile f1(r1.Arquivo);
    ASSERT_TRUE(f1.open(QIODevice::ReadOnly));
    const QByteArray primeiro = f1.readAll();
    f1.close();
    preenche(c.segunda);
    ResultadoRemessa r2;
    EXPECT_EQ(recusaDaRemessa(s, r2), QString());
    EXPECT_EQ(r2.Arquivo, txt + "/" + c.nomeSegunda) << r2.Mensagem.toStdString();
    EXPECT_EQ(r2.NumeroArquivo, 8);
    EXPECT_EQ(valor(QStringLiteral("select concat(numeroLote) from conta where clienteconta='%1'").arg(c.segunda)),
              "8");
    QFile f2(r2.Arquivo);
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    EXPECT_EQ(f2.readLine().mid(76, 3), QByteArray(c.bancoSegunda));
    ASSERT_TRUE(f1.open(QIODevice::ReadOnly));
    EXPECT_EQ(f1.readAll(), primeiro);  // the other bank's file as it was
  }
  // A file of the same name that names no other bank (this bank's, or one the
  // header cannot tell) still refuses it, the number not spent.
  QDir(txt).removeRecursively();
  QDir().mkpath(txt);
  p.executa("update conta set numeroLote=6");
  QFile alheio(txt + "/Remessa7.rem");
  ASSERT_TRUE(alheio.open(QIODevice::WriteOnly));
  alheio.write("x");
  alheio.close();
  EXPECT_THROW(remessa("BANRISUL9"), EKvErro);
  EXPECT_EQ(valor("select numeroLote from conta where clienteconta='BANRISUL9'"), "6");
}

// A remittance stopped after its commit whose name another file took meanwhile:
// both files are kept and the user is told the number was used and where the file
// lies, where it was thrown away with "nenhum número foi usado".
TEST_F(Boletos, RemessaParadaComONomeTomadoNaoEDescartada) {
  const SessaoFinanceiro s = sessao();
  const int a = recebivel("SICREDI1", QString());
  PreencheTabelaBoletos(s, ChecaRecebiveisBoleto(s, QStringLiteral("select * from recpag where recno=%1").arg(a)));
  const QString txt = pasta.path() + "/txt";
  EXPECT_THROW(GeraRemessaBoletos(s, QString(), [] { throw EKvErro(QStringLiteral("parada")); }), EKvErro);
  const QStringList parciais = QDir(txt).entryList({"*.parcial"}, QDir::Files);
  ASSERT_EQ(parciais.size(), 1);
  QFile parcial(txt + "/" + parciais[0]);
  ASSERT_TRUE(parcial.open(QIODevice::ReadOnly));
  const QByteArray gravada = parcial.readAll();
  parcial.close();
  QFile outro(txt + "/Remessa1.rem");
  ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
  outro.write("outro");
  outro.close();
  for (int vez = 0; vez < 2; ++vez) {  // told again at the next opening, nothing lost
    const QStringList avisos = ConcluiRemessasPendentes(s);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0], "A remessa " + txt +
                             "/Remessa1.rem da conta SICREDI1 (arquivo número 1) foi interrompida "
                             "depois de gravada e não pôde tomar o seu nome, que já é de outro arquivo; ela ficou em " +
                             parcial.fileName() + ": confira os arquivos antes de enviá-la ao banco.");
    ASSERT_TRUE(parcial.open(QIODevice::ReadOnly));
    EXPECT_EQ(parcial.readAll(), gravada);
    parcial.close();
    ASSERT_TRUE(outro.open(QIODevice::ReadOnly));
    EXPECT_EQ(outro.readAll(), QByteArray("outro"));
    outro.close();
  }
}

// A workstation stopped before its remittance committed (a power cut) leaves the
// file under its partial name; meanwhile another workstation sends its own
// remittance, which takes the same file number. The first one's file is then no
// committed remittance: it is discarded when its screen opens, never finished to
// be sent with numbers the account never kept.
TEST_F(Boletos, RemessaDesfeitaNaoEConcluidaPeloNumeroDeOutraEstacao) {
  const SessaoFinanceiro s = sessao();
  const int a = recebivel("SICREDI1", QString());
  ExecutaSql(QStringLiteral("insert into %1 (recno,clienteconta,cliente,numerodocumento,valorprevisto,datavencimento,"
                            "datadocumento,documento) select recno,clienteconta,cliente,numerodocumento,valorprevisto,"
                            "datavencimento,datadocumento,documento from %2.recpag where recno=%3")
                 .arg(tabela("tempboleto"), p.amb.banco())
                 .arg(a),
             s.Tmp);
  const QString txt = pasta.path() + "/txt";
  const QString log = "lg032026";
  const auto ultimoLog = [&] {
    return valor("select count(*) from information_schema.tables where table_schema=database() and table_name='" +
                 log + "'") == "0"
               ? QString("0")
               : valor("select coalesce(max(recno),0) from " + log);
  };
  // The run stopped before its commit, as a power cut would: its file left under
  // the partial name, every row it wrote undone.
  const QString antes = ultimoLog();
  EXPECT_THROW(GeraRemessaBoletos(s, QString(), [] { throw EKvErro(QStringLiteral("parada")); }), EKvErro);
  ASSERT_EQ(QDir(txt).entryList({"*.parcial"}, QDir::Files).size(), 1);
  p.executa("update conta set numeroLote=0,nossonumero='41' where clienteconta='SICREDI1'");
  p.executa(QStringLiteral("update recpag set numerodocumento=null where recno=%1").arg(a));
  if (ultimoLog() != "0") p.executa("delete from " + log + " where recno>" + antes);
  // Another workstation, with a program folder of its own, sends file number 1.
  QTemporaryDir outra;
  SessaoFinanceiro b = s;
  b.PastaPrograma = outra.path();
  const ResultadoRemessa r = GeraRemessaBoletos(b, QString());
  EXPECT_TRUE(QFileInfo::exists(outra.path() + "/txt/Remessa1.rem")) << r.Mensagem.toStdString();
  EXPECT_EQ(valor("select numeroLote from conta where clienteconta='SICREDI1'"), "1");
  // The first workstation opens its screen again.
  const QStringList avisos = ConcluiRemessasPendentes(s);
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos[0].contains("foi descartada")) << avisos[0].toStdString();
  EXPECT_EQ(QDir(txt).entryList(QDir::Files), QStringList{});
}

}  // namespace

namespace {

// A slip's document number keeps the instalment: the digits after the two-letter
// prefix, whole, leading zeros giving way past ten.
TEST(NumeroDocumentoBoleto, CadaParcelaOSeu) {
  const struct {
    const char* Documento;
    const char* Numero;
  } casos[] = {{"VN-00000001/a0-1", "0000000101"}, {"VN-00000001/a0-2", "0000000102"},
               {"VN-000123", "000123"},            {"VN-00000001/a0-F01", "0000001001"},
               {"VN000000000010-F02", "0000001002"}, {"VN", ""}};
  for (const auto& c : casos)
    EXPECT_EQ(boletobancario::NumeroDocumentoBoleto(QString::fromLatin1(c.Documento)), c.Numero) << c.Documento;
}

// The slips of the marks alone, as the invoice's e-mail asks for them: the work
// table filled from the marks in document order and numbered, each slip with its
// own document number, one PDF of the three; the HTML of the same slips; and the
// refusals (no output asked, nothing marked).
TEST_F(Boletos, GeracaoDasMarcasEmPdfEHtml) {
  const SessaoFinanceiro s = sessao();
  EXPECT_EQ(GeraBoletoKv(s, PedidoBoletos{}).Mensagem,
            "Deve ser passado nos parâmetros como verdadeiro pelo menos uma  das opções visualizar,gerar remessa ou "
            "salvar em PDF!");
  PedidoBoletos pdf;
  pdf.SalvarPdf = true;
  pdf.ArquivoPdf = pasta.filePath("boletorel.pdf");
  EXPECT_EQ(GeraBoletoKv(s, pdf).Mensagem,
            s.Apelido() + ", não exite nenhum registro marcado ou posicionado para geração!");
  const int c = recebivel("SICREDI1", QString(), 2, 50, "JOAO", "BOLETO", "VN-00000001/a0-3");
  const int a = recebivel("SICREDI1", QString(), 2, 50, "JOAO", "BOLETO", "VN-00000001/a0-1");
  recebivel("SICREDI1", QString(), 2, 70, "ACME", "BOLETO", "VN-00000002/a0-1");
  const int b = recebivel("SICREDI1", QString(), 2, 50, "JOAO", "BOLETO", "VN-00000001/a0-2");
  for (int r : {c, a, b}) marca(r);
  // Marks other screens left on a payable (its bill number) and on a received
  // entry are no slips: neither is taken nor numbered.
  for (const int r : {recebivel("SICREDI1", "NF 77", 1, 80, "FORNECEDOR X", "BOLETO", "NF-7788"),
                      recebivel("SICREDI1", QString(), 4, 30, "JOAO", "BOLETO", "VN-00000003/a0-1")})
    marca(r);
  kv::rel::InstalaSaidaRelatorio();
  const ResultadoBoletos r = GeraBoletoKv(s, pdf);
  EXPECT_TRUE(r.Mensagem.isEmpty()) << r.Mensagem.toStdString();
  EXPECT_EQ(r.Boletos, 3);
  EXPECT_EQ(r.Arquivo, pdf.ArquivoPdf);
  QFile f(pdf.ArquivoPdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("%PDF"));
  EXPECT_EQ(linhas(QStringLiteral("select concat(documento,' ',numerodocumento) from %1tmp.%2 order by recno")
                       .arg(p.amb.banco(), tabela("tempboleto"))),
            (QStringList{"VN-00000001/a0-3 44", "VN-00000001/a0-1 42", "VN-00000001/a0-2 43"}));
  EXPECT_EQ(valor(QStringLiteral("select numerodocumento from recpag where recno=%1").arg(a)), "42");
  EXPECT_EQ(valor("select count(*) from recpag where cliente='ACME' and numerodocumento<>''"), "0");
  EXPECT_EQ(linhas("select concat(documento,'=',coalesce(numerodocumento,'')) from recpag where documento in "
                   "('NF-7788','VN-00000003/a0-1') order by documento"),
            (QStringList{"NF-7788=NF 77", "VN-00000003/a0-1="}));
  kvboleto::TKvBoleto boleto;
  const ContaBoleto conta = LeContaBoleto(s.Rede, "SICREDI1");
  PreencheDadosBanco(boleto, conta, s.Rede);
  ASSERT_EQ(MontaTitulosBoletos(s, boleto, conta, QString(), false), 3);
  QStringList numeros;
  for (int i = 0; i < boleto.ListadeBoletos.Count(); ++i) numeros << boleto.ListadeBoletos[i]->NumeroDocumento;
  numeros.sort();
  EXPECT_EQ(numeros, (QStringList{"0000000101", "0000000102", "0000000103"}));
  // The same slips as one HTML page of pictures.
  kvboleto::TKvBoletoKelvor layout;
  layout.SetKvBoleto(&boleto);
  layout.SetNomeArquivo(pasta.filePath("boletos"));
  layout.GerarHTML();
  QFile h(pasta.filePath("boletos.html"));
  ASSERT_TRUE(h.open(QIODevice::ReadOnly));
  const QByteArray html = h.readAll();
  EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
  EXPECT_EQ(html.count("<img "), 3);
  EXPECT_EQ(html.count("src=\"data:image/png;base64,iVBOR"), 3);
  // A blank name: the program folder's pdf folder, by the server's day and time.
  pdf.ArquivoPdf.clear();
  EXPECT_EQ(GeraBoletoKv(s, pdf).Arquivo, pasta.path() + "/pdf/boleto_02032026100000.pdf");
  EXPECT_TRUE(QFileInfo::exists(pasta.path() + "/pdf/boleto_02032026100000.pdf"));
}

}  // namespace
