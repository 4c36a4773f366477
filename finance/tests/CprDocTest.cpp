// A transfer between accounts against the test server: both rows as written, the
// checks of the dialog, and a failure that leaves no row.
#include <QRegularExpression>

#include "finance/CprDocRegras.h"
#include "finance/tests/CprContasTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

// The tests post a transfer through GravaTransferencia on the fixture's session, then read recpag
// back by SQL to see what it really wrote. Each starts from the valid form of transferencia() and
// changes the form, the database or the outcome of a command. A posted transfer is two rows under
// one number, type 3 for the withdrawal and type 4 for the deposit. A refused or failed one must
// leave recpag empty, and the last two tests also require the counter that numbers are drawn from
// to stay as it was.
class CprDoc : public CprContasTeste {
protected:
  // The accounts and forms the dialog lists.
  void SetUp() override {
    // GoogleTest calls just the most derived SetUp, so the base one has to be called by hand.
    CprContasTeste::SetUp();
    cadastros();
  }
  // Returned by value, so a test can spoil its copy without touching the next one. The account,
  // form and company names are also written into the SQL of the last test's cases: change them in
  // both places.
  static Transferencia transferencia() {
    Transferencia t;
    t.ContaSaque = QStringLiteral("BANCO 1");
    t.ContaDeposito = QStringLiteral("CAIXA");
    // One character more than the rows keep: the expected text stops after "AG " at 30, without
    // the final 0.
    t.Referencia = QStringLiteral("CHQ 123456 BANCO DO BRASIL AG 0");  // 31 characters
    t.Conciliado = QStringLiteral("SIM");
    // Not the document date the rows show (15/06), so a mix-up of document date with due or
    // payment date would be seen.
    t.Data = QStringLiteral("10/06/2026");
    // Point for thousands, comma for decimals: the rows must read 1234.5600.
    t.Valor = QStringLiteral("1.234,56");
    t.Forma = QStringLiteral("DINHEIRO");
    t.EmpresaOrigem = QStringLiteral("LOJA");
    t.EmpresaDestino = QStringLiteral("FILIAL");
    t.Historico = QStringLiteral("Cobertura do caixa");
    return t;
  }
};

TEST_F(CprDoc, GravaAsDuasLinhasComONumeroDoc) {
  const ResultadoTransferencia r = GravaTransferencia(sessao(), transferencia());
  ASSERT_TRUE(r.Gravada) << r.Mensagem.toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^DOC-\\d{5}")).match(r.Numero).hasMatch()) << r.Numero.toStdString();
  EXPECT_EQ(r.Mensagem, "DOC - Transferência entre contas foi efetivada com Sucesso, número " + r.Numero + " !!!");
  EXPECT_EQ(r.Titulo, "Informação");
  // The number is unknown until the transfer is posted, so the two columns holding it are compared
  // with :n and give 1 when equal. concat_ws skips nulls, so a null column would shorten the line
  // and fail the comparison. CR LF shows as #.
  const QString colunas = QStringLiteral(
      "concat_ws('|',empresa,cliente,documento=:n,datadocumento,datavencimento,valorprevisto,datapagamento,valorreal,"
      "conciliado,tipo,custosecundario,custoprincipal,formapagamento,operador,datahoraatualizado,clienteconta,"
      "tipolancamento,numerodocumento,documentoauxiliar=:n,replace(historico,'\\r\\n','#'))");
  // QString::replace changes its object and fills in both :n, hence the copy of the constant.
  // Ordering by tipo puts the withdrawal (3) before the deposit (4).
  EXPECT_EQ(linhas("select " + QString(colunas).replace(":n", "'" + r.Numero + "'") + " from recpag order by tipo"),
            (QStringList{"LOJA|Transferência entre contas|1|2026-06-15|2026-06-10|1234.5600|2026-06-10|1234.5600|SIM|3|DOC|"
                         "DOC SAÍDA|DINHEIRO|ANA|2026-06-15 10:00:00|BANCO 1|DISTRIBUIDOR|"
                         "CHQ 123456 BANCO DO BRASIL AG |1|Transferência para Conta CAIXA#Cobertura do caixa",
                         "FILIAL|Transferência entre contas|1|2026-06-15|2026-06-10|1234.5600|2026-06-10|1234.5600|SIM|4|DOC|"
                         "DOC SAÍDA|DINHEIRO|ANA|2026-06-15 10:00:00|CAIXA|DISTRIBUIDOR|"
                         "CHQ 123456 BANCO DO BRASIL AG |1|Transferência da Conta BANCO 1#Cobertura do caixa"}));
  // An empty history leaves both histories ending with CR LF; blank and equal accounts pass.
  Transferencia t = transferencia();
  t.Historico.clear();
  t.ContaSaque = t.ContaDeposito = QString();
  const ResultadoTransferencia r2 = GravaTransferencia(sessao(), t);
  ASSERT_TRUE(r2.Gravada);
  EXPECT_NE(r2.Numero, r.Numero);
  // Compared as hex so the blank and the CR LF at the end count byte for byte. The database gives
  // capital hex digits and toHex small ones, hence toUpper.
  EXPECT_EQ(linhas("select hex(historico) from recpag where documento='" + r2.Numero + "' order by tipo"),
            (QStringList{QString::fromLatin1(QByteArray("Transferência para Conta \r\n").toHex().toUpper()),
                         QString::fromLatin1(QByteArray("Transferência da Conta \r\n").toHex().toUpper())}));
  // Two rows for each of the two transfers.
  EXPECT_EQ(valor("select count(*) from recpag"), "4");
}

TEST_F(CprDoc, RecusasNaOrdemDoDialogo) {
  struct Caso {
    const char* nome;
    std::function<void(Transferencia&)> muda;
    QString mensagem, controle;
  };
  // Each case but the last spoils one field of a valid transfer, so the message can come from that
  // check alone. 31/02 is well formed but no real day, "  /  /    " is a date mask left unfilled,
  // and a company of one blank counts as empty.
  const QList<Caso> casos = {
      {"texto", [](Transferencia& t) { t.Valor = "abc"; }, "Valor Invalido !!!", "ValorTransferencia"},
      {"vazio", [](Transferencia& t) { t.Valor = ""; }, "Valor Invalido !!!", "ValorTransferencia"},
      {"31/02", [](Transferencia& t) { t.Data = "31/02/2026"; }, "Data Incorreta !!!", "DataTransferencia"},
      {"data vazia", [](Transferencia& t) { t.Data = "  /  /    "; }, "Data Incorreta !!!", "DataTransferencia"},
      {"origem", [](Transferencia& t) { t.EmpresaOrigem = " "; },
       "Nome da empresa origem não pode ficar em branco !!!", "CbEmpresaOrigem"},
      {"destino", [](Transferencia& t) { t.EmpresaDestino = ""; },
       "Nome da empresa destino não pode ficar em branco !!!", "CbEmpresaDestino"},
      {"zero", [](Transferencia& t) { t.Valor = "0,00"; }, "Valor não pode ser menor ou igual a Zero !!!",
       "ValorTransferencia"},
      {"negativo", [](Transferencia& t) { t.Valor = "-5"; }, "Valor não pode ser menor ou igual a Zero !!!",
       "ValorTransferencia"},
      // The amount is checked before the date.
      {"ordem", [](Transferencia& t) { t.Valor = "x"; t.Data = ""; }, "Valor Invalido !!!", "ValorTransferencia"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Transferencia t = transferencia();
    c.muda(t);
    const ResultadoTransferencia r = GravaTransferencia(sessao(), t);
    EXPECT_FALSE(r.Gravada);
    EXPECT_EQ(r.Mensagem, c.mensagem);
    EXPECT_EQ(r.Controle, c.controle);
  }
  // Called directly, the amount check answers with an empty text when it accepts the value, as
  // with 1,5.
  EXPECT_EQ(ConfereValorTransferencia("-1").Texto, "Valor não pode ser menor ou igual a Zero !!!");
  EXPECT_EQ(ConfereValorTransferencia("1,5").Texto, "");
  // Counted once after the loop: a row left by any of the cases would show here.
  EXPECT_EQ(valor("select count(*) from recpag"), "0");
}

// A failure at the second row undoes the first and the number's draw, and says so.
TEST_F(CprDoc, FalhaNaSegundaLinhaNaoGravaNada) {
  const QString contador = valor("select doc from contador");
  int inserts = 0;
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    // The count rises only for inserts into recpag, because && stops at the first false test. The
    // first insert passes with 0 and the second gets the error code.
    if (Sql.startsWith(QLatin1String("insert into recpag"), Qt::CaseInsensitive) && ++inserts == 2) return 1146;
    return 0;
  });
  const ResultadoTransferencia r = GravaTransferencia(sessao(), transferencia());
  // Removed before anything else runs: the lambda holds a reference to the local inserts and must
  // not outlive this test.
  kv::teste::defineFalhaLancamento({});
  EXPECT_FALSE(r.Gravada);
  EXPECT_TRUE(r.Mensagem.startsWith("ANA, não foi possível gravar a transferência entre contas, nada foi gravado !!!"))
      << r.Mensagem.toStdString();
  // Exactly two shows that the first row was sent before the failure and that nothing was tried
  // again.
  EXPECT_EQ(inserts, 2);
  EXPECT_EQ(valor("select count(*) from recpag"), "0");
  EXPECT_EQ(valor("select doc from contador"), contador);
}


// The accounts, the form and the companies the dialog listed, disabled, deleted
// or renamed at another workstation before the transfer is posted: refused
// naming it, its control focused, no row written and no number drawn.
TEST_F(CprDoc, ContaOuFormaSumidaEmOutraEstacaoRecusa) {
  DuasEstacoes e(p.amb);
  // The cases share one database, so each change carries the statement that undoes it; otherwise
  // the next case would be refused for the previous one's reason.
  const struct {
    const char *muda, *desfaz, *mensagem, *controle;
  } casos[] = {
      {"update conta set ativa='N' where clienteconta='BANCO 1'",
       "update conta set ativa='S' where clienteconta='BANCO 1'",
       "ANA, a conta [BANCO 1] foi excluída ou desativada em outra estação: nada foi gravado !!!", "ContaSaque"},
      {"delete from conta where clienteconta='CAIXA'", "insert into conta (clienteconta,ativa) values ('CAIXA','S')",
       "ANA, a conta [CAIXA] foi excluída ou desativada em outra estação: nada foi gravado !!!", "ContaDeposito"},
      {"update formapag set descricao='ESPECIE' where descricao='DINHEIRO'",
       "update formapag set descricao='DINHEIRO' where descricao='ESPECIE'",
       "ANA, a forma de pagamento [DINHEIRO] foi excluída ou alterada em outra estação: nada foi gravado !!!",
       "CbForma"},
      {"update empresa set descricao='MATRIZ' where descricao='LOJA'",
       "update empresa set descricao='LOJA' where descricao='MATRIZ'",
       "ANA, a empresa [LOJA] foi excluída ou alterada em outra estação: nada foi gravado !!!", "CbEmpresaOrigem"},
      {"delete from empresa where descricao='FILIAL'", "insert into empresa (descricao,ativo) values ('FILIAL','S')",
       "ANA, a empresa [FILIAL] foi excluída ou alterada em outra estação: nada foi gravado !!!", "CbEmpresaDestino"},
  };
  const QString contador = valor("select doc from contador");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.muda);
    ResultadoTransferencia r;
    {
      AntesDoComando outra(
          [](const QString& Sql) {
            // Reads of the three tables match, and so does the insert: a posting that never looked
            // at them would still meet the change before its first row.
            return Sql.contains(QLatin1String("from empresa"), Qt::CaseInsensitive) ||
                   Sql.contains(QLatin1String("from conta"), Qt::CaseInsensitive) ||
                   Sql.contains(QLatin1String("from formapag"), Qt::CaseInsensitive) ||
                   Sql.startsWith(QLatin1String("insert into recpag"), Qt::CaseInsensitive);
          },
          [&] { e.B.executa(QString::fromUtf8(c.muda)); });
      r = GravaTransferencia(sessao(), transferencia());
      // If the change never ran, the checks below would say nothing about a second workstation.
      EXPECT_TRUE(outra.disparou());
    }
    EXPECT_FALSE(r.Gravada);
    EXPECT_EQ(r.Mensagem, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(r.Titulo, "Atenção");
    EXPECT_EQ(r.Controle, c.controle);
    EXPECT_EQ(valor("select count(*) from recpag"), "0");
    EXPECT_EQ(valor("select doc from contador"), contador);
    p.executa(QString::fromUtf8(c.desfaz));
  }
  // Accounts left blank are still no account to check: the transfer goes through.
  Transferencia t = transferencia();
  // The form and companies are still filled in and checked, so this also relies on the last case
  // having been undone.
  t.ContaSaque = t.ContaDeposito = QString();
  EXPECT_TRUE(GravaTransferencia(sessao(), t).Gravada);
}

}  // namespace
}  // namespace kvtest
