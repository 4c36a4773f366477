// The rules of one entry without windows or a database: the kind by payment,
// the weekend, the change guards of grouped entries, the tied documents, the
// apportionment's shares, the log texts and the difference panel's options,
// refusals and rows.
#include <gtest/gtest.h>

#include "finance/CprLancamentoRegras.h"

namespace {

// Open and settled codes work as pairs here: 1 with 3, 2 with 4, 5 with 6. A nonzero paid value
// selects the settled code and zero selects the open one, whichever half of the pair comes in.
TEST(CprLancamentoRegras, TipoPeloPagamentoEFimDeSemana) {
  struct Caso {
    const char* tipo;
    double real;
    const char* esperado;
  };
  // Code 8 is the uneven case: with a payment of 5 it becomes 4, but with 0 it stays 8. A letter
  // can also come in: A with a payment gives 3, and D without one gives 2. A type that already
  // matches its payment, such as 3 with 9, is unchanged.
  const Caso casos[] = {{"1", 10, "3"}, {"3", 0, "1"}, {"8", 5, "4"}, {"2", 1, "4"}, {"4", 0, "2"}, {"5", 2, "6"},
                        {"6", 0, "5"},  {"8", 0, "8"}, {"3", 9, "3"}, {"A", 3, "3"}, {"D", 0, "2"}};
  for (const Caso& c : casos)
    EXPECT_EQ(TipoPeloPagamento(QString::fromLatin1(c.tipo), c.real), QString::fromLatin1(c.esperado)) << c.tipo << c.real;
  // The result equals the days left until Monday: Sunday the 14th plus 1 and Saturday the 13th
  // plus 2 both reach the 15th, and a weekday gives 0.
  EXPECT_EQ(FimDeSemana(QDate(2026, 6, 14)), 1);  // Sunday
  EXPECT_EQ(FimDeSemana(QDate(2026, 6, 13)), 2);  // Saturday
  EXPECT_EQ(FimDeSemana(QDate(2026, 6, 15)), 0);
  // The limit is inclusive. From the 10th to the 15th is exactly 5 days and still accepted; the
  // 9th is 6 days back and counts as retroactive.
  EXPECT_FALSE(PagamentoRetroativo(QDate(2026, 6, 10), QDate(2026, 6, 15), 5));
  EXPECT_TRUE(PagamentoRetroativo(QDate(2026, 6, 9), QDate(2026, 6, 15), 5));
  EXPECT_EQ(LetraContexto(TipoConta::ComissaoPaga), QStringLiteral("D"));
  EXPECT_EQ(LetraContexto(TipoConta::Perdido), QStringLiteral("R"));
}

TEST(CprLancamentoRegras, CamposQuePodemMudarEmLancamentosAgrupados) {
  struct Caso {
    const char* grupo;
    bool conciliado;
    const char* campo;
    MudancaCampo esperado;
  };
  // The outcome depends on the group's prefix, its {M} ending, the reconciled flag and the field
  // together. Reconciled rows lift the guard: VALORREAL goes from a pair check to allowed, and
  // Empresa from refused to allowed. Field names come in upper, lower and mixed case, so matching
  // must not depend on case. It must also take the whole name, since ClienteConta is allowed where
  // Cliente is refused. RTA groups and an empty group leave the tested fields free.
  const Caso casos[] = {
      {"DOC-00001/a0", false, "VALORREAL", MudancaCampo::ConfereParDoc},
      {"DOC-00001/a0", true, "valorreal", MudancaCampo::Permitida},
      {"DOC-00001/a0", false, "ClienteConta", MudancaCampo::Permitida},
      {"DOC-00001/a0", false, "Cliente", MudancaCampo::Recusada},
      {"DT-00000001/a0", false, "DATAVENCIMENTO", MudancaCampo::Permitida},
      {"DT-00000001/a0", false, "Empresa", MudancaCampo::Recusada},
      {"DT-00000001/a0", true, "Empresa", MudancaCampo::Permitida},
      {"DT-00000001/a0{M}", false, "datapagamento", MudancaCampo::Recusada},
      {"DT-00000001/a0{M}", false, "historico", MudancaCampo::Permitida},
      {"RTA-00001/a0", false, "Empresa", MudancaCampo::Permitida},
      {"", false, "VALORPREVISTO", MudancaCampo::Permitida},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(RegraMudancaCampo(QString::fromLatin1(c.grupo), c.conciliado, QString::fromLatin1(c.campo)), c.esperado)
        << c.grupo << " " << c.campo;
}

TEST(CprLancamentoRegras, DocumentoVinculadoEChave) {
  struct Caso {
    const char *documento, *origem, *chave;
  };
  // The key is the document without its closing -F and number, so a /a0 part stays in it. The
  // origin comes from the prefix, with two special cases: CP counts as VN, and a plain number such
  // as 001234-F2 counts as NF. VN-12 has a known prefix but no -F part, so it yields an origin
  // with an empty key; callers have to test the key separately.
  const Caso casos[] = {{"VN-00000012/a0-F1", "VN", "VN-00000012/a0"}, {"CP-1-F2", "VN", "CP-1"},
                        {"OS-77-F1", "OS", "OS-77"},                    {"AT-5-F1", "AT", "AT-5"},
                        {"OP-9-F3", "OP", "OP-9"},                      {"001234-F2", "NF", "001234"},
                        {"DC-00000001/a0", "", ""},                     {"VN-12", "VN", ""}};
  for (const Caso& c : casos) {
    const VinculoDocumento v = VinculoDoDocumento(QString::fromLatin1(c.documento));
    EXPECT_EQ(v.Origem, QString::fromLatin1(c.origem)) << c.documento;
    EXPECT_EQ(v.Chave, QString::fromLatin1(c.chave)) << c.documento;
  }
}

TEST(CprLancamentoRegras, ParcelasDoRateio) {
  // Share number and total are both padded to three digits and appended to the full group
  // document.
  EXPECT_EQ(DocumentoParcela(QStringLiteral("RTA-00007/a0"), 1, 2), QStringLiteral("RTA-00007/a0-001/002"));
  EXPECT_EQ(TipoDasParcelas(QStringLiteral("1")), QStringLiteral("3"));
  EXPECT_EQ(TipoDasParcelas(QStringLiteral("2")), QStringLiteral("4"));
  EXPECT_EQ(TipoDasParcelas(QStringLiteral("5")), QStringLiteral("6"));
  // Type 8 has no share type, so the result is an empty string and not a fallback code.
  EXPECT_EQ(TipoDasParcelas(QStringLiteral("8")), QString());
  // With a paid value of 0 the paid share copies the expected one: 60 % of 1000 gives 600 in both
  // fields.
  const ValoresParcela semPagamento = ValoresDaParcela(60, 1000, 0);
  EXPECT_DOUBLE_EQ(semPagamento.Previsto, 600);
  EXPECT_DOUBLE_EQ(semPagamento.Real, 600);
  // Computed on the exact decimal values: 30 % of 1.867,15 is 560,145.
  EXPECT_DOUBLE_EQ(ValoresDaParcela(30, 1867.15, 0).Previsto, 560.15);
  // 40 % of 1400,37 is 560,148, which rounds up to the same cent as the exact half above.
  EXPECT_DOUBLE_EQ(ValoresDaParcela(40, 1400.37, 0).Previsto, 560.15);
  // Once there is a payment, each side is shared and rounded by itself: 33,33 % of 90 is 29,997,
  // which becomes 30.
  const ValoresParcela pago = ValoresDaParcela(33.33, 100, 90);
  EXPECT_DOUBLE_EQ(pago.Previsto, 33.33);
  EXPECT_DOUBLE_EQ(pago.Real, 30);
}

// Rules adding up to 100 % split the whole amount: the last share takes the
// rest at the cent; rules that do not add up to 100 % keep each share's own part.
TEST(CprLancamentoRegras, ParcelasDoRateioSomamOValor) {
  struct Caso {
    QList<double> percentuais;
    double previsto, real;
    QList<std::pair<double, double>> parcelas;  // expected, paid
  };
  // In the second row 70 % of 100,05 is 70,035 and rounds to 70,04. Rounding 30 % alone would give
  // 30,02 and a sum of 100,06, so the last share takes the remaining 30,01. The third row shows
  // that the rest is worked out separately for each side: 10,01 less two shares of 3,34 leaves
  // 3,33, and 9,99 less two of 3,33 also leaves 3,33. The lone 50 % rule does not reach 100 %, so
  // it keeps 50,01 and does not absorb the whole amount.
  const Caso casos[] = {
      {{50, 50}, 100.01, 0, {{50.01, 50.01}, {50.00, 50.00}}},
      {{70, 30}, 100.05, 100.05, {{70.04, 70.04}, {30.01, 30.01}}},
      {{33.33, 33.33, 33.34}, 10.01, 9.99, {{3.34, 3.33}, {3.34, 3.33}, {3.33, 3.33}}},
      {{60, 40}, 1000, 0, {{600, 600}, {400, 400}}},
      {{50}, 100.01, 0, {{50.01, 50.01}}},
      {{50, 40}, 0.05, 0, {{0.03, 0.03}, {0.02, 0.02}}},
      // A rule of 0 % keeps its 0: the rest is the last share above 0 %.
      {{50, 50, 0}, 100.01, 100.01, {{50.01, 50.01}, {50.00, 50.00}, {0, 0}}},
      {{0, 70, 30, 0}, 100.05, 0, {{0, 0}, {70.04, 70.04}, {30.01, 30.01}, {0, 0}}},
  };
  for (const Caso& c : casos) {
    const QList<ValoresParcela> v = ValoresDasParcelas(c.percentuais, c.previsto, c.real);
    // This must be an ASSERT, because the loop below indexes both lists with the same counter and
    // would read past the shorter one.
    ASSERT_EQ(v.size(), c.parcelas.size()) << c.previsto;
    for (qsizetype i = 0; i < v.size(); ++i) {
      EXPECT_DOUBLE_EQ(v[i].Previsto, c.parcelas[i].first) << c.previsto << " parcela " << i;
      EXPECT_DOUBLE_EQ(v[i].Real, c.parcelas[i].second) << c.previsto << " parcela " << i;
    }
  }
}

TEST(CprLancamentoRegras, TextosDoLogEDaLegenda) {
  ResumoLancamento r;
  r.Cliente = QStringLiteral("JOAO");
  r.Documento = QStringLiteral("D1");
  r.Historico = QStringLiteral("Aluguel");
  r.Vencimento = QDate(2026, 6, 20);
  r.Previsto = 1234.5;
  // Real and Pagamento are still unset, so the log leaves out their lines. Amounts use a decimal
  // comma without a thousands separator, lines are parted by CR LF, and the last one has neither
  // an equals sign nor a line break after it.
  EXPECT_EQ(TextoLogLancamento(r), QStringLiteral("Cli/For=JOAO\r\nDocumento=D1\r\nVencimento=20/06/2026\r\n"
                                                  "Valor Previsto=1234,50\r\nHistórico Aluguel"));
  r.Real = 1000;
  r.Pagamento = QDate(2026, 6, 1);
  EXPECT_TRUE(TextoLogLancamento(r).contains(QStringLiteral("Pagamento=01/06/2026\r\nValor Real=1000,00\r\n")));
  // The summary now holds a payment, yet this one-line description shows only the expected side.
  // The double space before Documento is part of the expected text.
  EXPECT_EQ(DescricaoRetroativo(TipoConta::Recebido, r),
            QStringLiteral("Contas Recebidas Cliente=JOAO  Documento=D1 Vencimento=20/06/2026 Valor Previsto=1234,50 "
                           "Histórico Aluguel"));
  EXPECT_TRUE(DescricaoRetroativo(TipoConta::Perdido, r).isEmpty());
  // Changing the count also drops the bracketed total, which would no longer match the new number
  // of entries. A count of 0 switches to a fixed wording with two spaces after the arrow.
  EXPECT_EQ(LegendaComContagem(QStringLiteral("Contas a Pagar => 3 Eventos ( R$ 1.500,00 )"), 4),
            QStringLiteral("Contas a Pagar => 4 Eventos"));
  EXPECT_EQ(LegendaComContagem(QStringLiteral("Contas a Pagar => 1 Eventos ( R$ 1,00 )"), 0),
            QStringLiteral("Contas a Pagar =>  Nenhum Evento"));
}

TEST(CprLancamentoRegras, OpcoesDoPainelDeDiferencaPorLista) {
  // The last argument is the panel's earlier state; this blank one keeps a former choice from
  // affecting the first cases.
  const OpcoesDiferenca nada;
  // Paid less than expected on the paying side: "A Pagar"; more: only "Pago".
  OpcoesDiferenca o = OpcoesDoPainelDiferenca(TipoConta::Pagar, 100, 90, nada);
  // Escolhida is the option proposed, while the flags tell which options are offered, so several
  // flags can be true with a single choice.
  EXPECT_EQ(o.Escolhida, OpcaoDiferenca::Pagar);
  EXPECT_TRUE(o.Pago && o.Pagar && !o.Receber && !o.ComissaoPagar);
  o = OpcoesDoPainelDiferenca(TipoConta::Pagas, 100, 110, nada);
  EXPECT_EQ(o.Escolhida, OpcaoDiferenca::Pago);
  EXPECT_FALSE(o.Pagar);
  // The receiving side proposes "A Receber" and clears the due date.
  o = OpcoesDoPainelDiferenca(TipoConta::Recebido, 100, 90, nada);
  EXPECT_EQ(o.Escolhida, OpcaoDiferenca::Receber);
  EXPECT_TRUE(o.LimpaVencimento && o.Pagar && o.Recebido && !o.ComissaoPaga);
  // Commissions paid in full or more choose nothing; a choice left disabled counts as none.
  o = OpcoesDoPainelDiferenca(TipoConta::ComissaoPaga, 50, 40, nada);
  EXPECT_EQ(o.Escolhida, OpcaoDiferenca::ComissaoPagar);
  // Options from a receiving list are passed in as the earlier state, to show that a choice the
  // commission list does not offer is not carried over.
  const OpcoesDiferenca antes = OpcoesDoPainelDiferenca(TipoConta::Receber, 100, 90, nada);
  o = OpcoesDoPainelDiferenca(TipoConta::ComissaoPaga, 50, 60, antes);
  EXPECT_EQ(o.Escolhida, OpcaoDiferenca::Nenhuma);
  EXPECT_FALSE(o.Receber);
}

TEST(CprLancamentoRegras, RecusasDoPainelDeDiferenca) {
  PainelDiferenca p;
  p.Opcao = OpcaoDiferenca::Pagar;
  // The commission lists ask the plan of accounts by the cost centre's setting.
  p.Principal = QStringLiteral("COMISSOES");
  // An empty Texto means no refusal, and Controle names the field at fault. The same panel and
  // flags are refused for ComissaoPagar but pass for Pagar in the next check, so the list alone
  // decides here.
  EXPECT_EQ(RecusaPainelDiferenca(TipoConta::ComissaoPagar, p, QStringLiteral("ANA"), true, false, false, false).Controle,
            QStringLiteral("DfSecundario"));
  EXPECT_TRUE(RecusaPainelDiferenca(TipoConta::Pagar, p, QStringLiteral("ANA"), true, false, false, false).Texto.isEmpty());
  p.Principal.clear();
  EXPECT_EQ(RecusaPainelDiferenca(TipoConta::Receber, p, QStringLiteral("ANA"), false, false, true, false).Texto,
            QStringLiteral("Centro de Resultado não pode ficar em Branco !!!"));
  p.Opcao = OpcaoDiferenca::Nenhuma;
  // With no option chosen the message opens with the user's name and lists the choices of the
  // current list. Only its beginning is compared.
  const RecusaDiferenca r = RecusaPainelDiferenca(TipoConta::ComissaoPaga, p, QStringLiteral("ANA"), false, false, false, false);
  EXPECT_TRUE(r.Texto.startsWith(QStringLiteral("ANA, indique onde lançar a diferença: A Pagar, Pago")));
}

TEST(CprLancamentoRegras, LinhasDaDiferenca) {
  EntradaDiferenca e;
  // The derived document keeps the first 18 characters and adds -D, which makes 20 in all.
  e.Documento = QStringLiteral("1234567890123456789012345");  // 25 characters
  e.Historico = QStringLiteral("Aluguel");
  e.CustoPrincipal = QStringLiteral("DESPESAS");
  e.CustoSecundario = QStringLiteral("ALUGUEL");
  e.Vencimento = QDate(2026, 6, 10);
  e.Pagamento = QDate(2026, 6, 15);
  e.Previsto = 100;
  e.Real = 90;
  PainelDiferenca p;
  p.Principal = QStringLiteral("GERAL");
  p.Secundario = QStringLiteral("DIVERSOS");
  // This date differs from the entry's own due date of the 10th, so the checks can tell which of
  // the two a row takes.
  p.Vencimento = QDate(2026, 6, 25);
  // Paid short in list 1, "A Pagar": one open payable of the difference.
  p.Opcao = OpcaoDiferenca::Pagar;
  PlanoDiferenca d = PlanejaDiferenca(TipoConta::Pagar, e, p);
  EXPECT_EQ(d.Documento, QStringLiteral("123456789012345678-D"));
  ASSERT_EQ(d.Linhas.size(), 1);
  EXPECT_EQ(d.Linhas[0].Tipo, QStringLiteral("1"));
  EXPECT_DOUBLE_EQ(d.Linhas[0].Previsto, 10);
  EXPECT_EQ(d.Linhas[0].Vencimento, QDate(2026, 6, 25));
  EXPECT_FALSE(d.Linhas[0].Pagamento.isValid());
  EXPECT_EQ(d.Linhas[0].TipoLancamento, QStringLiteral("NORMAL"));
  EXPECT_EQ(d.Linhas[0].Historico, QStringLiteral("Lançamento Automático de Diferença"));
  EXPECT_FALSE(d.EntradaDistribuidora);
  // Paid more, "Pago": the entry becomes the origin of two settled shares.
  e.Real = 110;
  p.Opcao = OpcaoDiferenca::Pago;
  // The two rows add up to the 110 paid: the first carries the original 100 under the entry's own
  // cost centre, the second the extra 10 under the centre chosen in the panel.
  d = PlanejaDiferenca(TipoConta::Pagar, e, p);
  ASSERT_EQ(d.Linhas.size(), 2);
  EXPECT_TRUE(d.EntradaDistribuidora);
  EXPECT_DOUBLE_EQ(d.Linhas[0].Previsto, 100);
  EXPECT_DOUBLE_EQ(d.Linhas[1].Real, 10);
  EXPECT_EQ(d.Linhas[0].CustoSecundario, QStringLiteral("ALUGUEL"));
  EXPECT_EQ(d.Linhas[1].CustoSecundario, QStringLiteral("DIVERSOS"));
  EXPECT_EQ(d.Linhas[0].Historico, QStringLiteral("Aluguel ( Diferença Valor Original )"));
  EXPECT_EQ(d.Linhas[1].TipoLancamento, QStringLiteral("DISTRIBUIDO"));
  // A receivable received short carried to "Pagas": one paid payable on the due date.
  e.Real = 90;
  p.TipoLancamento = QStringLiteral("NORMAL");
  // The panel still holds the Pago option from the step above. The row is settled on the 10th, the
  // entry's due date, and not on its payment date of the 15th or the panel's 25th. Its history
  // starts with the panel's secondary centre.
  d = PlanejaDiferenca(TipoConta::Receber, e, p);
  ASSERT_EQ(d.Linhas.size(), 1);
  EXPECT_EQ(d.Linhas[0].Tipo, QStringLiteral("3"));
  EXPECT_EQ(d.Linhas[0].Pagamento, e.Vencimento);
  EXPECT_EQ(d.Linhas[0].Historico, QStringLiteral("DIVERSOS Diferença Origem Recebido"));
  EXPECT_EQ(d.Mensagem, QStringLiteral("Diferença lançada em Contas Pagas !!!"));
  // The origin entry's open code 2 turns into its settled partner 4.
  EXPECT_EQ(TipoDaOrigemDiferenca(QStringLiteral("2")), QStringLiteral("4"));
}

}  // namespace
