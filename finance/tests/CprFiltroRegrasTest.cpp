// The filter panel of the accounts screen without a window or a database: the
// condition, the bound value and the description of each criterion, the
// company, form and account lists, the special kinds, the value range, the
// refusals, the joins and the legal-name option.
#include <gtest/gtest.h>

#include "finance/CprFiltroRegras.h"

namespace {

// The defaults give a receivable outside the archive view, and ANA is the name that opens the
// refusal messages checked below. Fields not set here keep the struct's own defaults, so a test
// that needs EmpresasLimitadas or DocumentoAtual sets them itself.
ContextoFiltroContas contextoFiltro(TipoConta Tipo = TipoConta::Receber, bool Arquivo = false) {
  ContextoFiltroContas c;
  c.Tipo = Tipo;
  c.Arquivo = Arquivo;
  c.Apelido = QStringLiteral("ANA");
  return c;
}

// The conditions with each placeholder replaced by its value in quotes, as a
// reader checks them.
QString legivel(const FiltroContas& f, const QString& Texto) {
  // Works on a copy, so the caller can still look at the raw condition with its placeholders.
  QString t = Texto;
  // Replaces from the last parameter to the first. Where one name begins another bound after it,
  // such as p1 and p10, replacing p1 first would also eat the start of p10 and leave a stray 0
  // behind the value.
  for (auto it = f.Parametros.crbegin(); it != f.Parametros.crend(); ++it)
    t.replace(u':' + it->Nome, u'\'' + it->Valor.toString() + u'\'');
  return t;
}

// Runs each criterion alone through MontaFiltroContas and compares the three texts whole, so a
// changed space, order or parenthesis fails the row. A new criterion needs one more row here.
TEST(CprFiltroRegras, CadaCriterioComCondicaoEDescricao) {
  struct Caso {
    const char* nome;
    // Sets just the fields under test; the row's other criteria stay as ValoresFiltroContas
    // creates them.
    std::function<void(ValoresFiltroContas&)> preenche;
    // The expected condition after legivel has put the values in, so the quotes around bound
    // values come from the test and not from the statement.
    const char* condicao;
    const char* descricao;
    // Empty where the criterion needs no other table than recpag.
    const char* juncao;
  };
  // Pairs of special kinds do not combine alike. Conciliado SIM with NÃO gives no condition but
  // both descriptions; Cheque em Branco with Preenchido keeps only the filled one; Sem Lote with
  // Com Lote joins both by "and", which no row meets; Normal with Distribuído becomes an "or"
  // group. An end time of 23:59 is bound as 23:59:59, so the last minute is included, while the
  // description keeps the text as typed. A record number with anything but digits, such as "4,5",
  // is searched as 0.
  const Caso casos[] = {
      {"atualizado de", [](auto& v) { v.InicioAtualizado = "01/06/26 08:30"; },
       " and recpag.DataHoraAtualizado>='2026-06-01T08:30:00.000'", " (Atualizado>=01/06/26 08:30)", ""},
      {"atualizado até", [](auto& v) { v.FimAtualizado = "01/06/26 23:59"; },
       " and recpag.DataHoraAtualizado<='2026-06-01T23:59:59.000'", " (Atualizado<=01/06/26 23:59)", ""},
      // A date alone, the mask's time left blank: from midnight, to the end of the day.
      {"atualizado de sem hora", [](auto& v) { v.InicioAtualizado = "01/06/26   :  "; },
       " and recpag.DataHoraAtualizado>='2026-06-01T00:00:00.000'", " (Atualizado>=01/06/26)", ""},
      {"atualizado até sem hora", [](auto& v) { v.FimAtualizado = "01/06/26   :  "; },
       " and recpag.DataHoraAtualizado<='2026-06-01T23:59:59.000'", " (Atualizado<=01/06/26)", ""},
      {"operador", [](auto& v) { v.Operador = "ANA"; }, " and recpag.Operador like 'ANA%'", " (Operador=ANA)", ""},
      {"centro de resultado", [](auto& v) { v.Principal = "VENDAS"; }, " and recpag.CustoPrincipal like 'VENDAS%'",
       " (C.Resultado=VENDAS)", ""},
      {"lote", [](auto& v) { v.Lote = "L1"; }, " and recpag.loteconta like 'L1%'", " (Lote=L1)", ""},
      {"plano de contas", [](auto& v) { v.Secundario = "ALUGUEL"; }, " and recpag.CustoSecundario like 'ALUGUEL%'",
       " (P.Contas=ALUGUEL)", ""},
      {"cliente", [](auto& v) { v.Cliente = "JOAO"; }, " and recpag.Cliente like 'JOAO%'", " (Cliente=JOAO)", ""},
      {"cheque", [](auto& v) { v.Cheque = "123"; }, " and recpag.NumeroDocumento like '123%'", " (Ch/Ct/Bc=123)", ""},
      {"conta", [](auto& v) { v.Conta = "CAIXA"; }, " and recpag.ClienteConta like 'CAIXA%'", " (Conta=CAIXA)", ""},
      {"vencimento", [](auto& v) { v.InicioPrevisto = "01/06/2026"; v.FimPrevisto = "30/06/2026"; },
       " and recpag.DataVencimento>='2026-06-01' and recpag.DataVencimento<='2026-06-30'",
       " (Venc>=01/06/2026) (Venc<=30/06/2026)", ""},
      {"pagamento", [](auto& v) { v.InicioRealizado = "01/06/26"; }, " and recpag.DataPagamento>='2026-06-01'",
       " (Pag>=01/06/26)", ""},
      {"histórico", [](auto& v) { v.Historico = "aluguel de Sala"; },
       " and (recpag.Historico like '%aluguel de Sala%' or recpag.Historico like '%ALUGUEL DE SALA%' or "
       "recpag.Historico like '%aluguel de sala%' or recpag.Historico like 'Aluguel de Sala%')",
       " (Histórico=aluguel de Sala)", ""},
      {"conciliado sim", [](auto& v) { v.Especiais = {"Conciliado SIM"}; }, " and recpag.Conciliado='SIM'",
       " (Conc=SIM)", ""},
      {"conciliado sim e não", [](auto& v) { v.Especiais = {"Conciliado SIM", "Conciliado NÃO"}; }, "",
       " (Conc=SIM) (Conc=NÃO)", ""},
      {"cheque em branco", [](auto& v) { v.Especiais = {"Cheque em Branco"}; }, " and recpag.NumeroDocumento=''", "",
       ""},
      {"cheque em branco e preenchido", [](auto& v) { v.Especiais = {"Cheque em Branco", "Cheque Preenchido"}; },
       " and recpag.NumeroDocumento<>''", "", ""},
      {"sem e com lote", [](auto& v) { v.Especiais = {"Sem Lote", "Com Lote"}; },
       " and (recpag.loteconta='' or recpag.loteconta is null) and recpag.loteconta<>''", "", ""},
      {"tipos de lançamento", [](auto& v) { v.Especiais = {"Normal", "Distribuído"}; },
       " and (recpag.tipoLancamento='NORMAL' or  recpag.tipoLancamento='DISTRIBUIDO')",
       " (Tipo=Normal) (Tipo=Distribuido)", ""},
      {"documento", [](auto& v) { v.Documento = "VC-1"; }, " and recpag.Documento like '%VC-1%'", " (Doc=VC-1)", ""},
      {"emissão", [](auto& v) { v.FimEmissao = "10/06/2026"; }, " and recpag.DataDocumento<='2026-06-10'",
       " (Emissão<=10/06/2026)", ""},
      {"atividade", [](auto& v) { v.Atividade = "BAR"; }, " and cliente.atividade='BAR'", " (Atividade=BAR)",
       "join cliente on cliente.recno=(select ce.recno from cliente ce where ce.fantasia=recpag.cliente order by "
       "coalesce(ce.empresa,'')=coalesce(recpag.empresa,'') desc,ce.recno limit 1)"},
      {"registro", [](auto& v) { v.Registro = "42"; }, " and recpag.Recno='42'", " (Registro=42)", ""},
      {"registro que não é número", [](auto& v) { v.Registro = "4 or 1=1"; }, " and recpag.Recno='0'",
       " (Registro=4 or 1=1)", ""},
      {"registro com barra", [](auto& v) { v.Registro = "1/2"; }, " and recpag.Recno='0'", " (Registro=1/2)", ""},
      {"registro com vírgula", [](auto& v) { v.Registro = "4,5"; }, " and recpag.Recno='0'", " (Registro=4,5)", ""},
      {"nota fiscal", [](auto& v) { v.NotaFiscal = "55"; }, " and recpag.NF='55'", " (NF=55)", ""},
      {"indicação", [](auto& v) { v.Indicacao = "RADIO"; }, " and cliente.indicacao='RADIO'", " (Indicacao=RADIO)",
       "join cliente on cliente.recno=(select ce.recno from cliente ce where ce.fantasia=recpag.cliente order by "
       "coalesce(ce.empresa,'')=coalesce(recpag.empresa,'') desc,ce.recno limit 1)"},
      {"vendedor da venda", [](auto& v) { v.VendedorVenda = "PEDRO"; },
       " and venda.vendedor like 'PEDRO%' and venda.numero=substring(recpag.documento,1,14) and "
       "venda.empresa=recpag.empresa",
       " (Vendedor=PEDRO)",
       "join venda on recpag.cliente=venda.cliente"},
      {"vendedor do cliente", [](auto& v) { v.VendedorCliente = "PEDRO"; }, " and cliente.vendedor like 'PEDRO%'",
       " (Vendedor=PEDRO)", "join cliente on cliente.recno=(select ce.recno from cliente ce where ce.fantasia=recpag.cliente order by "
       "coalesce(ce.empresa,'')=coalesce(recpag.empresa,'') desc,ce.recno limit 1)"},
      {"número em branco", [](auto& v) { v.ChequeBranco = true; }, " and recpag.numerodocumento=''", "", ""},
      {"documento relacional", [](auto& v) { v.DocAuxiliar = "RT-1"; }, " and recpag.documentoauxiliar like 'RT-1%'",
       " (Doc Aux=RT-1)", ""},
      {"pago menor que previsto", [](auto& v) { v.Especiais = {"Pago < Recebido"}; },
       " and recpag.valorreal<recpag.valorprevisto and recpag.valorreal>0", "", ""},
      {"operador da venda", [](auto& v) { v.OperadorVenda = "CAIXA1"; }, " and venda.operador='CAIXA1'",
       " (Operador venda=CAIXA1)",
       "join venda on substring(recpag.documento,1,14)=venda.numero and recpag.empresa=venda.empresa"},
  };
  // One pass per row, with nothing carried from one to the next.
  for (const Caso& c : casos) {
    // Puts the row's name in the failure message, since every row fails on the same lines.
    SCOPED_TRACE(c.nome);
    ValoresFiltroContas v;
    c.preenche(v);
    const FiltroContas f = MontaFiltroContas(v, contextoFiltro());
    // An assert and not an expect: a refused filter has no texts worth comparing. It leaves the
    // whole test, so the rows after a refused one do not run.
    ASSERT_FALSE(f.Recusado()) << f.Recusa.toStdString();
    // The expected texts hold accents and are read as UTF-8; Latin-1 would turn "NÃO" into other
    // characters and fail the comparison.
    EXPECT_EQ(legivel(f, f.Condicoes), QString::fromUtf8(c.condicao));
    EXPECT_EQ(f.Descricao, QStringLiteral("Todo o Arquivo") + QString::fromUtf8(c.descricao));
    EXPECT_EQ(f.Juncoes, QString::fromUtf8(c.juncao));
  }
}

// The same Cliente criterion is labelled by the kind of account: supplier, customer or seller.
// Perdido gets no label at all, and only the description is checked here, not the condition.
TEST(CprFiltroRegras, DescricaoDoClientePorTipo) {
  const std::pair<TipoConta, const char*> casos[] = {{TipoConta::Pagas, " (Fornecedor=X)"},
                                                     {TipoConta::Recebido, " (Cliente=X)"},
                                                     {TipoConta::ComissaoPaga, " (Vendedor=X)"},
                                                     {TipoConta::Perdido, ""}};
  for (const auto& [tipo, frag] : casos) {
    ValoresFiltroContas v;
    v.Cliente = "X";
    EXPECT_EQ(MontaFiltroContas(v, contextoFiltro(tipo)).Descricao, "Todo o Arquivo" + QString::fromUtf8(frag));
  }
}

// The steps share v and c, so their order matters: each one adds to what the earlier ones set.
TEST(CprFiltroRegras, EmpresasFormasEContas) {
  ValoresFiltroContas v;
  // A limited user with nothing ticked sees nothing; one who sees all, all.
  ContextoFiltroContas c = contextoFiltro();
  c.EmpresasLimitadas = true;
  FiltroContas f = MontaFiltroContas(v, c);
  // Compared without legivel because this text is written into the condition itself and not bound
  // as a parameter.
  EXPECT_EQ(f.Condicoes, QStringLiteral(" and recpag.Empresa='x1.#3bz'"));
  // The same empty selection, now unrestricted: no company condition is added.
  c.EmpresasLimitadas = false;
  EXPECT_TRUE(MontaFiltroContas(v, c).Condicoes.isEmpty());
  // Ticked companies, forms and accounts: after the criteria, one group each.
  v.Empresas = {"LOJA", "FILIAL"};
  v.FormasPagamento = {"BOLETO"};
  v.Contas = {"BANCO 1"};
  // Filled last here, yet its condition comes out before the three groups. The description runs
  // the other way round: ticked items first, then the criteria.
  v.Documento = "9";
  f = MontaFiltroContas(v, c);
  // Items of one list are joined by "or" inside parentheses and the lists by "and". Without the
  // parentheses "and" would bind tighter, and FILIAL's rows would pass without meeting the
  // document criterion.
  EXPECT_EQ(legivel(f, f.Condicoes),
            QStringLiteral(" and recpag.Documento like '%9%' and (recpag.Empresa='LOJA' or recpag.Empresa='FILIAL') and "
                           "(recpag.formapagamento='BOLETO') and (recpag.clienteconta='BANCO 1')"));
  // Each ticked name is cut to its first three letters: LOJA gives LOJ, BANCO 1 gives BAN. The
  // conditions above still compare the whole name.
  EXPECT_EQ(f.Descricao, QStringLiteral("(Emp=LOJ)(Emp=FIL)(Fp=BOL)(Cc=BAN) (Doc=9)"));
  // In the archive view the first form replaces the description.
  c.Arquivo = true;
  // The kind changes together with the archive flag, and the conditions then name hstconta in
  // place of recpag.
  c.Tipo = TipoConta::Recebido;
  f = MontaFiltroContas(v, c);
  EXPECT_TRUE(f.Condicoes.contains(QStringLiteral("(hstconta.Empresa=")));
  // The company fragments are gone along with "Fp=BOL"; the account and document ones remain. The
  // companies still filter, as the check before this one shows.
  EXPECT_EQ(f.Descricao, QStringLiteral("(Cc=BAN) (Doc=9)"));
  // A name comes back only when exactly one company is ticked; with none or several the result is
  // empty.
  EXPECT_EQ(EmpresaSelecionada({"LOJA"}), QStringLiteral("LOJA"));
  EXPECT_TRUE(EmpresaSelecionada({"LOJA", "FILIAL"}).isEmpty());
  EXPECT_TRUE(EmpresaSelecionada({}).isEmpty());
}

// Checks which column each kind compares, and then the amounts that are refused.
TEST(CprFiltroRegras, FaixaDeValoresPorTipo) {
  struct Caso {
    TipoConta tipo;
    const char *menor, *maior;
    const char* condicao;
    const char* descricao;
  };
  // Pagar and Receber compare the expected value, Pagas the paid one. "250,50" is bound as the
  // number 250.5 but described as typed. With both bounds the condition is one group with the
  // upper bound first, while the description starts with the lower. Zero in both, as in the last
  // row, filters nothing.
  const Caso casos[] = {
      {TipoConta::Pagar, "100", "", " and recpag.ValorPrevisto>='100'", " (Previsto R$ >=100)"},
      {TipoConta::Receber, "", "250,50", " and recpag.ValorPrevisto<='250.5'", " (Previsto R$ <=250,50)"},
      {TipoConta::Pagas, "100", "500", " and ( recpag.ValorReal<='500' and  recpag.ValorReal>='100')",
       " (Real R$ >=100 Real R$ <=500)"},
      {TipoConta::Perdido, "0", "0", "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.condicao);
    ValoresFiltroContas v;
    v.MenorValor = QString::fromLatin1(c.menor);
    v.MaiorValor = QString::fromLatin1(c.maior);
    const FiltroContas f = MontaFiltroContas(v, contextoFiltro(c.tipo));
    EXPECT_EQ(legivel(f, f.Condicoes), QString::fromUtf8(c.condicao));
    EXPECT_EQ(f.Descricao, QStringLiteral("Todo o Arquivo") + QString::fromUtf8(c.descricao));
  }
  // A lone bound with thousands separators is no well-formed amount.
  ValoresFiltroContas v;
  v.MenorValor = "1.500,00";
  const FiltroContas f = MontaFiltroContas(v, contextoFiltro(TipoConta::Pagar));
  // The field's name comes back beside the message, so a caller can tell which input was refused
  // without reading the text.
  EXPECT_EQ(f.CampoRecusado, QStringLiteral("FtMenorValor"));
  EXPECT_TRUE(f.Recusa.startsWith(QStringLiteral("ANA , o menor Valor está Incorreto, ")));
  // Both bounds given are checked too: "12.50" is no 1.250.
  const struct {
    // In each row one bound is well formed and the other is not, so campo can only name the bad
    // one: a dot before the cents, or more than one comma.
    const char *menor, *maior, *campo;
  } recusados[] = {{"100", "12.50", "FtMaiorValor"}, {"12.50", "500", "FtMenorValor"}, {"1,2,3", "500", "FtMenorValor"}};
  for (const auto& r : recusados) {
    ValoresFiltroContas w;
    w.MenorValor = QString::fromLatin1(r.menor);
    w.MaiorValor = QString::fromLatin1(r.maior);
    EXPECT_EQ(MontaFiltroContas(w, contextoFiltro(TipoConta::Pagas)).CampoRecusado, QString::fromLatin1(r.campo))
        << r.menor << " " << r.maior;
  }
}

TEST(CprFiltroRegras, DataInvalidaParaComORotulo) {
  ValoresFiltroContas v;
  // A valid criterion beside the bad date, so that the empty condition checked below proves
  // something.
  v.Documento = "X";
  v.InicioPrevisto = "31/02/2024";
  FiltroContas f = MontaFiltroContas(v, contextoFiltro());
  EXPECT_EQ(f.Recusa, QStringLiteral("ANA a data Início Vencimento está Incorreta, por favor Verifique."));
  EXPECT_EQ(f.CampoRecusado, QStringLiteral("InicioPrevisto"));
  // A refusal gives back no condition at all, not even the document's. An empty condition
  // therefore does not by itself mean "no filter": look at Recusado() first.
  EXPECT_TRUE(f.Condicoes.isEmpty());
  v.InicioPrevisto = "  /  /    ";  // not filled
  // With the start date now blank, the check goes on to the end date and names that field instead.
  v.FimPrevisto = "31/02/2024";
  f = MontaFiltroContas(v, contextoFiltro());
  EXPECT_EQ(f.CampoRecusado, QStringLiteral("FimPrevisto"));
  EXPECT_TRUE(f.Recusa.contains(QStringLiteral("a data Fim Vencimento")));
}

// A filter date typed in part with its first place blank ("  /03/2026") is refused
// naming its field, where its criterion was dropped without a word and the list came
// out wider than asked; so is a blank inside the day or the month ("5 /03/2026", where
// it was taken for the 5th); " 5/03/2026" is the 5th, its criterion kept; a field left
// wholly empty asks nothing.
TEST(CprFiltroRegras, DataDigitadaEmParteRecusada) {
  struct Campo {
    // A pointer to member lets one loop write to any of the eight date fields. A new date field
    // needs a row below to be covered.
    QString ValoresFiltroContas::*valor;
    const char *nome, *rotulo;
  } campos[] = {{&ValoresFiltroContas::InicioAtualizado, "InicioAtualizado", "a data Início Atualizado"},
                {&ValoresFiltroContas::FimAtualizado, "FimAtualizado", "a data Fim Atualizado"},
                {&ValoresFiltroContas::InicioPrevisto, "InicioPrevisto", "a data Início Vencimento"},
                {&ValoresFiltroContas::FimPrevisto, "FimPrevisto", "a data Fim Vencimento"},
                {&ValoresFiltroContas::InicioRealizado, "InicioRealizado", "a data Início Pagamento"},
                {&ValoresFiltroContas::FimRealizado, "FimRealizado", "a data Fim Pagamento"},
                {&ValoresFiltroContas::InicioEmissao, "InicioEmissao", "a data Início da Emissão"},
                {&ValoresFiltroContas::FimEmissao, "FimEmissao", "a data Fim da Emissão"}};
  ValoresFiltroContas soDocumento;
  soDocumento.Documento = "X";
  // The filter with the document alone, the measure for the rest of the test: an ignored date must
  // leave exactly this condition, an accepted one must change it.
  const FiltroContas sem = MontaFiltroContas(soDocumento, contextoFiltro());
  for (const Campo& c : campos) {
    // A year typed in part too, where "05/03/2   " was taken as 2002.
    for (const char* texto : {"  /03/2026", "  /  /2026", " _/03/2026", "_5/03/2026", "  /03/26 10:30", "5 /03/2026",
                              "05/3 /2026", "05/03/202 ", "05/03/2   "}) {
      ValoresFiltroContas v;
      v.Documento = "X";
      // Reads as v.*(c.valor): the field chosen by the row receives the text.
      v.*c.valor = QLatin1String(texto);
      const FiltroContas f = MontaFiltroContas(v, contextoFiltro());
      // The name shows that this very field caused the refusal, and the message below must carry
      // its label.
      EXPECT_EQ(f.CampoRecusado, QLatin1String(c.nome)) << c.nome << " '" << texto << "'";
      EXPECT_EQ(f.Recusa, QStringLiteral("ANA ") + QString::fromUtf8(c.rotulo) +
                              QStringLiteral(" está Incorreta, por favor Verifique."))
          << c.nome << " '" << texto << "'";
    }
    for (const char* vazio : {"", "  /  /    ", "__/__/____", "  /  /     :  "}) {
      ValoresFiltroContas v;
      v.Documento = "X";
      v.*c.valor = QLatin1String(vazio);
      const FiltroContas f = MontaFiltroContas(v, contextoFiltro());
      EXPECT_FALSE(f.Recusado()) << c.nome << " '" << vazio << "'";
      // Not refused is not enough: a blank mask, with spaces or underscores, must also add no
      // criterion.
      EXPECT_EQ(f.Condicoes, sem.Condicoes) << c.nome << " '" << vazio << "'";
    }
    ValoresFiltroContas v;
    v.Documento = "X";
    v.*c.valor = QStringLiteral(" 5/03/2026");
    const FiltroContas f = MontaFiltroContas(v, contextoFiltro());
    EXPECT_FALSE(f.Recusado()) << c.nome;
    // Shows only that the date added something to the condition; the exact text per field is
    // checked in CadaCriterioComCondicaoEDescricao.
    EXPECT_NE(f.Condicoes, sem.Condicoes) << c.nome;
  }
}

// Tests the date check by itself, without building a filter.
TEST(CprFiltroRegras, DataDeixadaComDiaQueNaoFazData) {
  struct Caso {
    const char* texto;
    // hora tells whether the field also takes a time; incorreta is the expected answer.
    bool hora, incorreta;
  };
  // 31/02/2024 is no date but 29/02/2024 is, 2024 being a leap year. A mask left blank is not
  // incorrect, with or without the time part.
  const Caso casos[] = {
      {"32/01/2026", false, true},     {"31/02/2024", false, true},   {"29/02/2024", false, false},
      {"  /  /    ", false, false},    {"00/13/2026", false, false},  {"05/03/26 10:30", true, false},
      {"05/13/26 10:30", true, true},  {"  /  /     :  ", true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(DataDoFiltroIncorreta(QString::fromLatin1(c.texto), c.hora), c.incorreta);
  }
}

// Several criteria can need the same table, and joining it twice under one name would be an SQL
// error.
TEST(CprFiltroRegras, ClienteJuntadoUmaVezEVendaUmaVez) {
  ValoresFiltroContas v;
  v.Atividade = "BAR";
  v.VendedorCliente = "PEDRO";
  v.Indicacao = "RADIO";
  FiltroContas f = MontaFiltroContas(v, contextoFiltro());
  // Three criteria on cliente, one join: the whole text is compared, so a repeated join would
  // fail.
  EXPECT_EQ(f.Juncoes, QStringLiteral("join cliente on cliente.recno=(select ce.recno from cliente ce where ce.fantasia=recpag.cliente order by "
       "coalesce(ce.empresa,'')=coalesce(recpag.empresa,'') desc,ce.recno limit 1)"));
  // The seller of the sale and the sale's operator on the same row of venda.
  v = {};
  v.VendedorVenda = "PEDRO";
  // Alone, this criterion brings its own join, on document and company.
  v.OperadorVenda = "CAIXA1";
  f = MontaFiltroContas(v, contextoFiltro());
  EXPECT_EQ(f.Juncoes, QStringLiteral("join venda on recpag.cliente=venda.cliente"));
  // As venda is already joined by customer for the seller, the operator's link by document and
  // company moves into the condition.
  EXPECT_TRUE(f.Condicoes.endsWith(QStringLiteral(" and substring(recpag.documento,1,14)=venda.numero and "
                                                   "recpag.empresa=venda.empresa")));
  // The activity only where the kind offers it.
  v = {};
  v.Atividade = "BAR";
  // For a payable the activity is ignored without a refusal.
  EXPECT_TRUE(MontaFiltroContas(v, contextoFiltro(TipoConta::Pagar)).Condicoes.isEmpty());
}

// The sale's operator is looked up in the table the current document points to: its prefix picks
// the kind of sale and the archive flag the current or the history table.
TEST(CprFiltroRegras, OrigemDoOperadorDaVendaPeloDocumento) {
  struct Caso {
    const char* documento;
    bool arquivo;
    const char* tabela;
  };
  const Caso casos[] = {{"OS-00000001/01-F1", false, "os"},    {"OS-00000001/01-F1", true, "oshst"},
                        {"PD-00000001/01-F1", false, "producao"}, {"PD-00000001/01-F1", true, "prodhst"},
                        {"VC-00000001/01-F1", false, "venda"},    {"VC-00000001/01-F1", true, "movihst"}};
  for (const Caso& c : casos) {
    ValoresFiltroContas v;
    v.OperadorVenda = "CAIXA1";
    ContextoFiltroContas ctx = contextoFiltro(TipoConta::Recebido, c.arquivo);
    // Only the two letters before the dash differ between the pairs of rows, so they alone make
    // the difference.
    ctx.DocumentoAtual = QString::fromLatin1(c.documento);
    const FiltroContas f = MontaFiltroContas(v, ctx);
    const QString t = QString::fromLatin1(c.tabela);
    // The " on " after the name matters: without it "join os" would also accept "join oshst".
    EXPECT_TRUE(f.Juncoes.startsWith(QStringLiteral("join ") + t + QStringLiteral(" on "))) << c.tabela;
    EXPECT_TRUE(f.Condicoes.contains(t + QStringLiteral(".operador="))) << c.tabela;
  }
}

TEST(CprFiltroRegras, AspasFiltramComoDigitadas) {
  ValoresFiltroContas v;
  v.Cliente = "D'AVILA";
  v.Documento = "O'1";
  v.Historico = "it's";
  v.NotaFiscal = "1'";
  const FiltroContas f = MontaFiltroContas(v, contextoFiltro());
  // Looks at the raw condition, since legivel would add quotes of its own. It holds for the
  // criteria filled above; one that writes a literal, such as the limited user's company, would
  // bring quotes too.
  EXPECT_FALSE(f.Condicoes.contains(u'\''));  // no typed text in the statement
  QStringList valores;
  for (const ParametroSql& p : f.Parametros) valores << p.Valor.toString();
  // The wildcards are part of the bound value: after the text for the customer, on both sides for
  // the document, none for the invoice number, which must match whole.
  EXPECT_TRUE(valores.contains(QStringLiteral("D'AVILA%")));
  EXPECT_TRUE(valores.contains(QStringLiteral("%O'1%")));
  EXPECT_TRUE(valores.contains(QStringLiteral("1'")));
}

TEST(CprFiltroRegras, RazaoSocialEmGrupoNoLugarDoNomeFantasia) {
  ValoresFiltroContas v;
  v.Cliente = "JOAO";
  v.RazaoSocial = true;
  // Filled by the lookup below, to see what the filter asks for.
  QString pedido;
  // Answers the legal-name search in place of the database; each pair is the trade name and then
  // the legal name.
  auto busca = [&](const QString& Inicio) {
    pedido = Inicio;
    return QList<ClienteRazao>{{"JOAO BAR", "JOAO DA SILVA ME"}, {"JS", "JOAO DA SILVA LTDA"}};
  };
  FiltroContas f = MontaFiltroContas(v, contextoFiltro(), busca);
  // The lookup gets the text as typed, with no wildcard added.
  EXPECT_EQ(pedido, QStringLiteral("JOAO"));
  // The accounts are compared by trade name, so the legal names found are turned into an exact
  // match on each customer's trade name.
  EXPECT_EQ(legivel(f, f.Condicoes), QStringLiteral(" and (recpag.Cliente='JOAO BAR' or recpag.Cliente='JS')"));
  // With several customers found, the first one's legal name is kept.
  EXPECT_EQ(f.RazaoSocialFiltro, QStringLiteral("JOAO DA SILVA ME"));
  f = MontaFiltroContas(v, contextoFiltro(), [](const QString&) { return QList<ClienteRazao>(); });
  // No customer found must list nothing; leaving the condition out would list every customer's
  // accounts.
  EXPECT_EQ(f.Condicoes, QStringLiteral(" and 1=0"));
}

}  // namespace
