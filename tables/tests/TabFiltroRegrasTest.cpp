// The filter panel's rules without a window: the page of a table, the condition
// of the filled fields (escaped), the statements of a run and of a cancel, and the
// refusals of the envelope range.
#include <gtest/gtest.h>

#include <QHash>

#include "tables/TabFiltroRegras.h"

namespace {

// Runs one page's condition from a hash of control name to typed text. A control missing from the
// hash reads as an empty string, because QHash::value() gives a default value, so a case lists
// just the controls it fills.
QString condicao(const char* tabela, const char* dados, QHash<QString, QString> campos) {
  const PaginaFiltro* p = PaginaDoFiltro(tabela, dados);
  // A table without a page gives a null pointer. The marker text matches no expected condition, so
  // a wrong table name fails as a readable comparison instead of dereferencing null.
  if (!p) return "<sem página>";
  // The optional arguments stay at their defaults here: no control is left out, and no control
  // with an incorrect date is reported back.
  return CondicaoFiltro(*p, [campos](const QString& c) { return campos.value(c); });
}

// The whole text is compared, so the order of the terms, the blanks and the leading " where " all
// count. For example, code 26 and name REC on cidade give a prefix match on cidadecodigo and then
// a contains match on cidade, joined by "and".
TEST(TabFiltroRegras, CondicoesDasPaginas) {
  struct Caso {
    // A page is looked up by tabela or by dados: a row fills one of the two and leaves the other
    // empty. nome serves just to identify the row when it fails.
    const char *nome, *tabela, *dados;
    QHash<QString, QString> campos;
    const char* esperado;
  };
  // Writing Caso{...} on each element lets the compiler deduce an initializer_list<Caso> for the
  // loop; bare braces would not compile here.
  for (const Caso& c : {
           // Nothing filled must give an empty text, not a bare " where ", since the result is
           // pasted into a statement. Only an empty field counts as unfilled: two blanks in
           // FtBairro still give like '  %'. Ticking both correio boxes also gives no condition,
           // as pending and confirmed together ask for both kinds.
           Caso{"NadaPreenchido", "cidade", "", {}, ""},
           Caso{"ComecaEContem",
                "cidade",
                "",
                {{"FtCidadeCodigo", "26"}, {"FtCidadeDescricao", "REC"}},
                " where cidadecodigo like '26%' and cidade like '%REC%'"},
           Caso{"AspasFiltramSemQuebrar",
                "cidade",
                "",
                {{"FtCidadeDescricao", "D'AVILA"}},
                " where cidade like '%D''AVILA%'"},
           Caso{"BrancosSaoCriterio", "cep", "", {{"FtBairro", "  "}}, " where Bairro like '  %'"},
           Caso{"Igual", "cep", "", {{"FtUf", "PE"}}, " where uf='PE'"},
           Caso{"XmlCodigoIgnoraDescricao",
                "codorigfornec",
                "",
                {{"FtCodigoXml", "9"}, {"FtDescricaoXml", "X"}},
                " where codigo like '%9%'"},
           Caso{"XmlSoDescricao", "codorigfornec", "", {{"FtDescricaoXml", "X"}}, " where descricaofornec='X'"},
           Caso{"KitPrimeiroPreenchido",
                "kitprima",
                "",
                {{"FtKitPrimaDescricao", "BOLO"}, {"FtKitPrimaGrupo", "G"}},
                " where exists (select 1 from estoque where estoque.codigo=kitprima.codigoproduto and "
                "estoque.empresa=kitprima.empresa and estoque.descricao='BOLO')"},
           Caso{"KitGrupo",
                "kitprima",
                "",
                {{"FtKitPrimaGrupo", "G"}},
                " where exists (select 1 from estoque where estoque.codigo=kitprima.codigoproduto and "
                "estoque.empresa=kitprima.empresa and estoque.grupo='G')"},
           Caso{"CorreioPendente", "correio", "", {{"CkPendenteConfirmacao", "S"}}, " where quemconfirmou=''"},
           Caso{"CorreioAmbos", "correio", "", {{"CkPendenteConfirmacao", "S"}, {"CkConfirmado", "S"}}, ""},
           Caso{"ModulosSempreTemTecnologia", "modulos", "", {{"RbApp", "S"}}, " where tech='App'"},
           Caso{"BancoStrSoJuncao",
                "perfilbancostr",
                "",
                {},
                " inner join perfilbanconome on id_arquivo=perfilbanconome.recno "},
           Caso{"Lacre",
                "",
                "Intervencao",
                {{"FtLacre", "12"}},
                " where (numero1 like '12%' or numero2 like '12%' or numero3 like '12%' or numero4 like '12%' or "
                "numero5 like '12%' or numero6 like '12%')"},
           Caso{"SintegraDatas",
                "",
                "Sint60A",
                {{"EdInicio", "01/02/2026"}, {"EdFim", "__/__/____"}},
                " where emissao>='2026-02-01'"},
           Caso{"CentroDeResultado", "", "ccustop", {{"FtCentroResultado", "VEN"}}, " where descricao like '%VEN%'"},
       }) {
    // EXPECT lets the loop go on after a mismatch, so one run shows every row that differs.
    EXPECT_EQ(condicao(c.tabela, c.dados, c.campos), c.esperado) << c.nome;
  }
}

// Null is the normal answer for a table that has no filter page, so a caller has to test the
// pointer before using it.
TEST(TabFiltroRegras, TabelasSemPaginaNaoFiltram) {
  for (const char* t : {"bordero", "ccustos", "sysint", "master", "setor"})
    EXPECT_EQ(PaginaDoFiltro(t, ""), nullptr) << t;
  // The same name given as dados finds nothing either, so the refusal does not depend on which of
  // the two arguments carries it.
  EXPECT_EQ(PaginaDoFiltro("", "bordero"), nullptr);
  EXPECT_EQ(PaginaDoFiltro("cidade", "")->Foco, "FtCidadeCodigo");
  // ccustop has a page while ccustos, refused above, has none; the names differ in the last letter
  // alone.
  EXPECT_EQ(PaginaDoFiltro("", "ccustop")->Foco, "FtCentroResultado");
}

// The field each union register's filter opens on: its seat (or the office, or the
// number), never the name.
TEST(TabFiltroRegras, FocoDosCadastrosDoSindicato) {
  // Each pair is the dados key and the control that takes the focus; tabela stays empty for all of
  // them.
  const std::pair<const char*, const char*> casos[] = {
      {"SindicatoDocumento", "FtSecretariaSede"}, {"SindicatoTriagem", "FtTriagemSede"},
      {"Trabalhador", "FtTrabalhadorSede"},       {"SindicatoHomologacao", "FtHomologacaoSede"},
      {"SindicatoProcesso", "FtProcessoSede"},    {"SindicatoLicitacao", "FtLicitacaoOrgao"},
      {"SindicatoBase", "FtBaseSede"},            {"SindicatoJuridico", "FtJuridicoSede"},
      {"SindicatoCipa", "FtCipaSede"},            {"SindicatoDsst", "FtDsstSede"},
      {"SindicatoDespesa", "FtDespesaSede"},      {"SindicatoBeneficio", "FtBeneficioSede"},
      {"SindicatoViagem", "FtViagemSede"},        {"SindicatoComunicacao", "FtComunicacaoNumero"}};
  for (const auto& [dados, foco] : casos) {
    const PaginaFiltro* p = PaginaDoFiltro("", QString::fromLatin1(dados));
    // ASSERT is needed because the next line dereferences p. It leaves the whole test, so the rows
    // after a missing page are not checked.
    ASSERT_NE(p, nullptr) << dados;
    EXPECT_EQ(p->Foco, QString::fromLatin1(foco)) << dados;
  }
}

// The double blank in the expected texts is real: the table name is followed by a blank, and a
// condition brings its own in front. With an empty condition the blank before "group by" or "order
// by" does the same.
TEST(TabFiltroRegras, Statements) {
  EXPECT_EQ(StatementFiltro(*PaginaDoFiltro("cidade", ""), " where uf='PE'", "cidade"),
            "select * from cidade  where uf='PE' order by cidade");
  // The rows of one price table share a tabelacodigo, so grouping lists each table once; no "order
  // by" follows on this page.
  EXPECT_EQ(StatementFiltro(*PaginaDoFiltro("estoquepreco", ""), "", "tabelacodigo"),
            "select * from estoquepreco  group by tabelacodigo");
  // A kit has one row per item, so grouping by company and product shows each kit once. The order
  // column is given bare and comes out qualified, "descricao" becoming kitprima.descricao.
  EXPECT_EQ(StatementFiltro(*PaginaDoFiltro("kitprima", ""), "", "descricao"),
            "select * from kitprima  group by kitprima.empresa,codigoproduto order by kitprima.descricao");
  // The order field "x" is passed but does not appear: this page's statement carries no ordering.
  EXPECT_EQ(StatementFiltro(*PaginaDoFiltro("", "CalimoPerfil"), " where ativo='S'", "x"),
            "select * from calimoperfil  where ativo='S'");
  // A cancel reads every table again without its condition.
  EXPECT_EQ(StatementSemFiltro("cidade", "", "cidade"), "select * from cidade  order by cidade");
  // With tabela empty, the table name is taken from dados in lower case, SindicatoTriagem giving
  // sindicatotriagem.
  EXPECT_EQ(StatementSemFiltro("", "SindicatoTriagem", "recno"), "select * from sindicatotriagem  order by recno");
  EXPECT_EQ(LegendaSemFiltro("sindicatotriagem", 3), "Tabela de Sindicatotriagem - 3 Registro(s)");
}

// Typed dates go out in the server's order, 05/03/2026 becoming '2026-03-05', and a mask with no
// digits counts as an unfilled field.
TEST(TabFiltroRegras, PaginasDoSindicatoEDoPet) {
  struct Caso {
    const char *nome, *tabela, *dados;
    QHash<QString, QString> campos;
    const char* esperado;
  };
  // The conclusion date is a half-open range, from midnight of 09/04 up to but not including
  // midnight of the next day, so any time within the day matches without naming a last second.
  for (const Caso& c : {
           // The quote is doubled so that the literal stays closed: D'AVILA becomes 'D''AVILA%'.
           // The worker's name matches from its start, unlike the city's name, which matches
           // anywhere.
           Caso{"AspaNoNome", "", "Trabalhador", {{"FtTrabalhadorNome", "D'AVILA"}}, " where nome like 'D''AVILA%'"},
           Caso{"DataIgualEVazia",
                "",
                "SindicatoHomologacao",
                {{"FtHomologacaoData", "05/03/2026"}, {"FtHomologacaoTipo", "RES"}, {"FtHomologacaoSede", ""}},
                " where Data='2026-03-05' and tipo like 'RES%'"},
           Caso{"DataHoraFaixa",
                "",
                "SindicatoJuridico",
                {{"FtJuridicoDataInicio", "01/02/2026 08:00"}, {"FtJuridicoDataFim", "__/__/____ __:__"}},
                " where datahora>='2026-02-01 08:00:00'"},
           // An end typed to the minute holds the whole minute; a day without
           // its time is the whole day, from midnight to its last second.
           Caso{"DataHoraFimNoMinuto",
                "",
                "SindicatoJuridico",
                {{"FtJuridicoDataFim", "05/02/2026 18:30"}},
                " where datahora<='2026-02-05 18:30:59'"},
           Caso{"DataHoraSemHoraODiaInteiro",
                "",
                "SindicatoJuridico",
                {{"FtJuridicoDataInicio", "01/02/2026 __:__"}, {"FtJuridicoDataFim", "05/02/2026 __:__"}},
                " where datahora>='2026-02-01 00:00:00' and datahora<='2026-02-05 23:59:59'"},
           Caso{"ConclusaoODiaInteiro",
                "",
                "SindicatoDocumento",
                {{"FtSecretariaConclusao", "09/04/2026"}},
                " where conclusao>='2026-04-09 00:00:00' and conclusao<'2026-04-09 00:00:00' + interval 1 day"},
           Caso{"DataEmEditSimplesSoComDia", "", "SindicatoViagem", {{"FtViagemData", "ab/01/2026"}}, ""},
           Caso{"ComunicacaoPeriodo",
                "",
                "SindicatoComunicacao",
                {{"FtComunicacaoAno", "2026"}, {"FtComunicacaoDataInicio", "01/01/2026"}},
                " where ano like '2026%' and data>='2026-01-01'"},
           Caso{"PatologiaObservacao",
                "petpatologia",
                "",
                {{"FtPatologiaDescricao", "x"}, {"FtPatologiaObservacao", "febre"}},
                " where descricao like '%x%' and (observacao like '%febre%' or observacao like '%FEBRE%' or "
                "observacao like '%febre%' or observacao like 'Febre%')"},
           Caso{"Ocorrencia", "petocorrencia", "", {{"FtFimOcorrencia", "31/12/2026"}}, " where data<='2026-12-31'"},
           Caso{"Medicamento",
                "",
                "PetMedicamento",
                {{"FtLaboratorio", "VET"}, {"FtNomeComercial", "AMO"}},
                " where nomecomercial like 'AMO%' and laboratorio like 'VET%'"},
       }) {
    // condicao() does not ask which control was incorrect, so the date "ab/01/2026" shows here
    // just as an empty condition; DataDigitadaEmParte checks that its control is named.
    EXPECT_EQ(condicao(c.tabela, c.dados, c.campos), c.esperado) << c.nome;
  }
  // A field the page does not offer is never read, whatever it holds.
  const PaginaFiltro* t = PaginaDoFiltro("", "Trabalhador");
  // The last argument lists the controls left out, in the form ControlesSemColuna returns them.
  // The field does hold "X", yet it adds no term, so the list wins over the value.
  EXPECT_EQ(CondicaoFiltro(
                *t, [](const QString& c) { return c == "FtTrabalhadorSede" ? QString("X") : QString(); },
                QStringList{"FtTrabalhadorSede"}),
            "");
  EXPECT_EQ(StatementFiltro(*t, " where nome like 'A%'", "nome"),
            "select * from trabalhador  where nome like 'A%' order by nome");
  // The blanks at both ends belong to the legend and are compared too.
  EXPECT_EQ(PaginaDoFiltro("", "SindicatoDsst")->Legenda, " Acompanhamento de DSST - ");
}

// A date typed in part, in each kind of date field: its day's first place left
// blank is that day; typed otherwise in part it names its control and gives no
// condition, never read as no date and the list wider than asked.
TEST(TabFiltroRegras, DataDigitadaEmParte) {
  // Each row fills either esperado or incorreta, never both. A day " 5" is read as 5 and a year
  // "26" as 2026, while a blank or 00 day, a year "2   " and a minute " 0" are refused.
  const struct {
    // Here dados comes before tabela, the reverse of Caso in the tests above. Both are plain
    // strings, so a swapped pair compiles and simply looks up the wrong page.
    const char *dados, *tabela, *controle, *texto, *esperado, *incorreta;
  } casos[] = {
      {"SindicatoHomologacao", "", "FtHomologacaoData", " 5/03/2026", " where Data='2026-03-05'", ""},
      {"SindicatoHomologacao", "", "FtHomologacaoData", "  /03/2026", "", "FtHomologacaoData"},
      {"SindicatoHomologacao", "", "FtHomologacaoData", "00/03/2026", "", "FtHomologacaoData"},
      {"SindicatoComunicacao", "", "FtComunicacaoDataInicio", "1/01/2026", " where data>='2026-01-01'", ""},
      {"SindicatoComunicacao", "", "FtComunicacaoDataInicio", "01/  /2026", "", "FtComunicacaoDataInicio"},
      {"", "petocorrencia", "FtFimOcorrencia", "31/12/2   ", "", "FtFimOcorrencia"},
      {"SindicatoJuridico", "", "FtJuridicoDataFim", " 5/02/2026   :  ", " where datahora<='2026-02-05 23:59:59'", ""},
      {"SindicatoJuridico", "", "FtJuridicoDataInicio", "  /02/2026 08:00", "", "FtJuridicoDataInicio"},
      {"SindicatoJuridico", "", "FtJuridicoDataInicio", "01/02/2026 08: 0", "", "FtJuridicoDataInicio"},
      {"SindicatoJuridico", "", "FtJuridicoDataInicio", "01/02/2    08:00", "", "FtJuridicoDataInicio"},
      {"SindicatoJuridico", "", "FtJuridicoDataInicio", "01/02/26 08:00", " where datahora>='2026-02-01 08:00:00'", ""},
      {"SindicatoDocumento", "", "FtSecretariaConclusao", " 9/04/2026",
       " where conclusao>='2026-04-09 00:00:00' and conclusao<'2026-04-09 00:00:00' + interval 1 day", ""},
      {"SindicatoDocumento", "", "FtSecretariaConclusao", "  /04/2026", "", "FtSecretariaConclusao"},
      {"SindicatoViagem", "", "FtViagemData", "ab/01/2026", "", "FtViagemData"},
  };
  for (const auto& c : casos) {
    // The same control appears in several rows, so the trace needs the typed text as well to tell
    // them apart.
    SCOPED_TRACE(std::string(c.controle) + " " + c.texto);
    const PaginaFiltro* p = PaginaDoFiltro(c.tabela, c.dados);
    ASSERT_NE(p, nullptr);
    // Starting from "x" proves that a good date clears the variable: a function that left it
    // untouched would fail the rows expecting an empty name.
    QString incorreta = "x";
    const QString controle = QString::fromLatin1(c.controle), texto = QString::fromLatin1(c.texto);
    // Every other control reads as empty, so the condition can come from the tested control alone.
    EXPECT_EQ(CondicaoFiltro(
                  *p, [&](const QString& k) { return k == controle ? texto : QString(); }, {}, &incorreta),
              c.esperado);
    EXPECT_EQ(incorreta, c.incorreta);
  }
}

// The vaccine-dose page with animals 7 (code C7, chip X9) and 8 (REX of customer 3, MARIA).
FiltroDose dose(QHash<QString, QString> campos) {
  // The lookups are plain functions, so the page's rules run here without a database. An empty
  // result means that nothing was found.
  LookupsDose L;
  L.AnimalPor = [](const QString& coluna, const QString& v) {
    // The column matters as much as the value: "C7" is found under codigo but not under chip.
    return (coluna == "codigo" && v == "C7") || (coluna == "chip" && v == "X9") ? QString("7") : QString();
  };
  L.Cliente = [](const QString& f) { return f == "MARIA" ? QString("3") : QString(); };
  // The first argument is the key that Cliente returned, not the typed name. MARIA gives 3, and
  // then 3 with REX gives 8, so the customer has to be resolved before the animal's name.
  L.AnimalDoCliente = [](const QString& c, const QString& n) { return c == "3" && n == "REX" ? QString("8") : QString(); };
  return CondicaoDoseVacina([campos](const QString& c) { return campos.value(c); }, L);
}

TEST(TabFiltroRegras, PaginaDaDoseDeVacina) {
  // Every criterion, in the order of the steps, with its description.
  FiltroDose d = dose({{"FtDataInicioVacina", "01/03/2026"},
                       {"FtCodigoAnimalVacina", "C7"},
                       {"FtAnimalVacina", "REX"},
                       {"FtClienteVacina", "MARIA"},
                       {"FtDataFimVacinaEfetivada", "31/03/2026"}});
  // Code C7 gives animal 7, and REX of MARIA gives animal 8. Both terms stay although no dose can
  // match the two at once: criteria are joined, and a later one does not replace an earlier one.
  EXPECT_EQ(d.Condicao,
            " where dataprevista>='2026-03-01' and id_animal='7' and id_animal='8' and id_cliente='3' and "
            "dataefetivada<='2026-03-31' and dataefetivada>='1900-01-01'");
  // The subtitle repeats what the user typed, C7 and 01/03/2026, where the condition carries the
  // keys found and the converted dates. Its trailing blank is part of the text.
  EXPECT_EQ(d.Subtitulo,
            "(data prevista >= 01/03/2026) (cod animal=C7) (Animal=REX) (Cliente=MARIA) (data efetivada <= "
            "31/03/2026) (vacinados) ");
  // Not vaccinated with a date given: contradicting, both kept.
  d = dose({{"FtNaoVacinado", "S"}, {"FtDataInicioVacinaefetivada", "01/01/2026"}, {"FtChipAnimalVacina", "ZZ"}});
  // A chip that no animal bears still adds its id_animal term. Dropping it would widen the list to
  // every animal.
  EXPECT_EQ(d.Condicao, " where id_animal='' and dataefetivada>='2026-01-01' and dataefetivada is null");
  EXPECT_EQ(d.Subtitulo, "(cod chip=ZZ) (data efetivada >= 01/01/2026) (nao vacinados) ");
  // A customer with a quote finds nobody and filters on an empty key.
  EXPECT_EQ(dose({{"FtClienteVacina", "D'AVILA"}, {"FtNaoVacinado", "S"}}).Condicao,
            " where id_cliente='' and dataefetivada is null");
  // A date that is not one stops the run at its field.
  for (const auto& [controle, rotulo] : {std::pair{"FtDataInicioVacina", "a data Inicial"},
                                         std::pair{"FtDataFimVacina", "a data final"},
                                         std::pair{"FtDataFimVacinaEfetivada", "a data final"}}) {
    // The date is complete in form but names a day that does not exist, so it is refused instead
    // of being read as an unfilled field.
    d = dose({{controle, "32/01/2026"}});
    EXPECT_EQ(d.ControleRecusado, controle);
    EXPECT_EQ(d.RotuloRecusado, rotulo);
    // The empty condition stands for a refusal here, so ControleRecusado has to be looked at
    // before a statement is built from Condicao.
    EXPECT_TRUE(d.Condicao.isEmpty());
  }
}

TEST(TabFiltroRegras, FaixaDeEnvelopes) {
  // A range of equal numbers is refused, and the focus goes to the final number as the one to
  // correct.
  EXPECT_EQ(ValidaFaixaEnvelope(5, 5, "Ana").Foco, "NumeroFinal");
  EXPECT_EQ(ValidaFaixaEnvelope(0, 5, "Ana").Mensagem, "Ana, o Número Inicial não pode ser igual a zero !!!");
  // 0 to 5 is in ascending order, so this refusal comes from the zero alone and points at the
  // initial number.
  EXPECT_EQ(ValidaFaixaEnvelope(0, 5, "Ana").Foco, "NumeroInicial");
  // An empty Mensagem is what tells the caller that the range was accepted.
  EXPECT_TRUE(ValidaFaixaEnvelope(3, 5, "Ana").Mensagem.isEmpty());
}

}  // namespace
