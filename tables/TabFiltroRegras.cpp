/*
 * Turns the filter pages of the lookup tables into SQL text. A static list describes each page:
 * its table or dataset, its controls and how each control compares with a column. PaginaDoFiltro
 * finds the page, ControlesSemColuna tells which controls to ignore, CondicaoFiltro builds the
 * condition from the filled controls and StatementFiltro places it in the select with the page's
 * grouping and order. The vaccine doses take their own path through CondicaoDoseVacina, which
 * looks up keys and can refuse a date. Two further functions check a range of envelope numbers and
 * create them in one posting.
 */
#include "tables/TabFiltroRegras.h"

#include <algorithm>

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/LinhasComParametros.h"
#include "db/UntFuncoesSql_Lancamento.h"

namespace {

using Forma = FormaFiltro;
using Pagina = PaginaFiltro;

// Builds one entry of the list below. The caption goes through fromUtf8 because it holds accented
// letters. A page given no special kind is Comum and follows the default branches of
// CondicaoFiltro and StatementFiltro.
Pagina pagina(const char* nome, const char* tabela, const char* dados, const char* foco,
              std::vector<CampoFiltro> campos, const char* legenda, Pagina::Especial e = Pagina::Comum) {
  Pagina p;
  p.Pagina = nome;
  p.Tabela = tabela;
  p.Dados = dados;
  p.Foco = foco;
  p.Campos = std::move(campos);
  p.Legenda = QString::fromUtf8(legenda);
  p.especial = e;
  return p;
}

// Built on the first call and kept until the program ends, so the pointers PaginaDoFiltro hands
// out stay valid. Table names are written in lower case, because the search lowers the name it is
// given before comparing. A page with an empty table is found by its dataset alone, and its table
// name is then the dataset's in lower case. A field listed without a third value takes the default
// form of CampoFiltro.
const std::vector<Pagina>& paginas() {
  static const std::vector<Pagina> v = {
      pagina("PgModulos", "modulos", "", "",
             {{"FtModuloAtivo", "ativo", Forma::Igual}, {"FtModuloVisivel", "Visivel", Forma::Igual}},
             "Módulos Kelvor Halvani - ", Pagina::Modulos),
      pagina("PgBancoStr", "perfilbancostr", "", "FtArquivo", {}, " Dicionário de dados estrutura - ",
             Pagina::BancoStr),
      pagina("PgAssunto", "assunto", "", "FtAssunto", {{"FtAssunto", "assunto", Forma::Comeca}},
             " Assunto do Orvanta - "),
      pagina("PgCidade", "cidade", "", "FtCidadeCodigo",
             {{"FtCidadeCodigo", "cidadecodigo", Forma::Comeca}, {"FtCidadeDescricao", "cidade", Forma::Contem}},
             "Cidades - "),
      pagina("PgXml", "codorigfornec", "", "FtCodigoXml", {}, " Relação de Produtos - Associação entre códigos - ",
             Pagina::Xml),
      pagina("PgCest", "tabcest", "", "FtCest", {{"FtCest", "cest", Forma::Comeca}},
             " Código Especificador da Substituição Tributária – CEST - ", Pagina::Cest),
      pagina("PgKitMateriaPrima", "kitprima", "", "FtKitPrimaCodigo", {}, " Kit de Matéria Prima - ", Pagina::KitPrima),
      pagina("PgKitProcesso", "kitprocesso", "", "FtKitProcessoCodigo",
             {{"FtKitProcessoCodigo", "CodigoProduto", Forma::Comeca},
              {"FtKitProcessoDescricao", "descricao", Forma::Comeca}},
             " Kit de Processos - ", Pagina::KitProcesso),
      pagina("PgContaCorrente", "conta", "", "FtCprTipo",
             {{"FtCprTipo", "tipo", Forma::Igual},
              {"FtCprAtiva", "ativa", Forma::Igual},
              {"FtCprTipoFJ", "tipoinscricao", Forma::Igual}},
             " Conta Corrente - "),
      pagina("PgVersao", "versao", "", "FtVersao",
             {{"FtVersao", "versao", Forma::Comeca}, {"FtModulo", "nomeresumido", Forma::Comeca}},
             "Versão de Sistema - Tramul"),
      pagina("PgCorreio", "correio", "", "CorreioCliente",
             {{"CorreioCliente", "fantasia", Forma::Comeca}, {"CorreioUsuario", "usuario", Forma::Comeca}},
             " Controle de Correspondência - ", Pagina::Correio),
      pagina("PgCep", "cep", "", "FtCep",
             {{"FtCep", "cep", Forma::Comeca},
              {"FtUf", "uf", Forma::Igual},
              {"FtCidade", "Cidade", Forma::Comeca},
              {"FtBairro", "Bairro", Forma::Comeca},
              {"FtLogradouro", "Logradouro", Forma::Comeca}},
             " Tabela de CEP - "),
      pagina("PgEstoqueMultiplo", "estoquepreco", "", "FtEstoquePrecoCodigoTabela",
             {{"FtEstoquePrecoCodigoTabela", "tabelacodigo", Forma::Igual}}, " Multiplos Preços de produto - ",
             Pagina::EstoquePreco),
      pagina("PgExtra1", "extra1", "", "FtExtra1", {{"FtExtra1", "descricao", Forma::Contem}}, ""),
      pagina("PgIntervencao", "", "Intervencao", "FtEprom",
             {{"FtEprom", "EpromEtiqueta", Forma::Comeca},
              {"FtNumero", "numero", Forma::Comeca},
              {"FtSerie", "placa", Forma::Comeca},
              {"FtCliente", "cliente", Forma::Comeca},
              {"FtTecnicoResponsavel", "tecnico", Forma::Comeca},
              {"FtTecnicoExecutor", "tecnicoexecutor", Forma::Comeca}},
             " Intervenção de Impressora Fiscal - ", Pagina::Intervencao),
      pagina("PgCalimoPerfil", "", "CalimoPerfil", "FtCalimoPerfilNome",
             {{"FtCalimoPerfilNome", "nomecalimo", Forma::Comeca},
              {"FtCalimoPerfilAtividade", "nomeatividade", Forma::Comeca},
              {"FtCalimoPerfilAtivo", "ativo", Forma::Igual}},
             " Perfil do Calimo Atividades - ", Pagina::CalimoPerfil),
      pagina("PgCentroResultado", "", "ccustop", "FtCentroResultado",
             {{"FtCentroResultado", "descricao", Forma::Contem}}, "Centro de Resultado - "),
      pagina("PgKit", "", "Kit", "EdCodigo",
             {{"EdCodigo", "KitCodigo", Forma::Comeca}, {"EdDescricao", "Descricao", Forma::Comeca}},
             " Tabela de Kit - "),
      pagina("PgSintegra", "", "Sint60A", "EdEmpresa",
             {{"EdEmpresa", "Empresa", Forma::Comeca},
              {"EdInicio", "emissao", Forma::DataDesde},
              {"EdFim", "emissao", Forma::DataAte}},
             "Arquivo Sintegra Tipo 60 A - ", Pagina::Sintegra),
      // The union's registers.
      pagina("PgTrabalhador", "trabalhador", "Trabalhador", "FtTrabalhadorSede",
             {{"FtTrabalhadorNome", "nome"},
              {"FtTrabalhadorSede", "sede"},
              {"FtTrabalhadorEmpresa", "companhia"},
              {"FtTrabalhadorCidade", "cidade"},
              {"FtTrabalhadorCpf", "cpf"},
              {"FtTrabalhadorIdentidade", "identidade"},
              {"FtTrabalhadorFuncao", "funcao"},
              {"FtTrabalhadorcargo", "cargocipa"}},
             " Trabalhadores Sindicalizado - "),
      pagina("PgHomologacao", "sindicatohomologacao", "SindicatoHomologacao", "FtHomologacaoSede",
             {{"FtHomologacaoSede", "sede"},
              {"FtHomologacaoTrabalhador", "trabalhador"},
              {"FtHomologacaoAssistente", "atendente"},
              {"FtHomologacaoData", "Data", Forma::Data},
              {"FtHomologacaoEmpresa", "empresa"},
              {"FtHomologacaoTipo", "tipo"},
              {"FtHomologacaoFuncao", "funcao"},
              {"FtHomologacaoLocal", "local"},
              {"FtHomologacaoSituacao", "situacao"}},
             " Homologação - "),
      pagina("PgJuridico", "sindicatojuridico", "SindicatoJuridico", "FtJuridicoSede",
             {{"FtJuridicoSede", "sede"},
              {"FtJuridicoTrabalhador", "trabalhador"},
              {"FtJuridicoEmpresa", "empresa"},
              {"FtJuridicoAdvogado", "advogado"},
              {"FtJuridicoLocal", "local"},
              {"FtJuridicoSituacao", "situacao"},
              {"FtJuridicoDataInicio", "datahora", Forma::DataHoraDesde},
              {"FtJuridicoDataFim", "datahora", Forma::DataHoraAte}},
             " Acompanhamento Juridico - "),
      pagina("PgBaseAtuacao", "sindicatobase", "SindicatoBase", "FtBaseSede",
             {{"FtBaseSede", "sede"},
              {"FtBaseCidade", "cidade"},
              {"FtBaseRodovia", "rodovia"},
              {"FtBaseObservacao", "observacao"}},
             " Base de Atuação - "),
      pagina("PgProcesso", "sindicatoprocesso", "SindicatoProcesso", "FtProcessoSede",
             {{"FtProcessoSede", "sede"},
              {"FtProcessoTrabalhador", "trabalhador"},
              {"FtProcessoEmpresa", "empresa"},
              {"FtProcessoAdvogado", "advogado"},
              {"FtProcessoLocal", "local"},
              {"FtProcessoAndamento", "andamento"}},
             " Acompanhamento de Processo - "),
      pagina("PgTriagem", "sindicatotriagem", "SindicatoTriagem", "FtTriagemSede",
             {{"FtTriagemSede", "sede"},
              {"FtTriagemTrabalhador", "trabalhador"},
              {"FtTriagemEmpresa", "empresa"},
              {"FtTriagemTipo", "tipo"},
              {"FtTriagemAtendente", "atendente"},
              {"FtTriagemData", "data", Forma::Data},
              {"FtTriagemCidade", "cidade"}},
             " Acompanhamento Triagem - "),
      pagina("PgLicitacao", "sindicatolicitacao", "SindicatoLicitacao", "FtLicitacaoOrgao",
             {{"FtLicitacaoOrgao", "orgao"},
              {"FtLicitacaoEmpresa", "empresa"},
              {"FtLicitacaoLocal", "localobra"},
              {"FtLicitacaoCategoria", "categoria"},
              {"FtLicitacaoSubsede", "subsede"},
              {"FtLicitacaoSituacao", "situacao"},
              {"FtLicitacaoData", "data", Forma::Data},
              {"FtLicitacaoFinalizado", "finalizado", Forma::Data}},
             " Licitação - "),
      pagina("PgSecretariaGeral", "sindicatodocumento", "SindicatoDocumento", "FtSecretariaSede",
             {{"FtSecretariaSede", "sede"},
              {"FtSecretariaSetor", "setor"},
              {"FtSecretariaTipo", "tipo"},
              {"FtSecretariaEmpresa", "empresa"},
              {"FtSecretariaModelo", "modelo"},
              {"FtSecretariaData", "data", Forma::Data},
              {"FtSecretariaConclusao", "conclusao", Forma::DiaInteiro}},
             " Secretária Geral - "),
      pagina("PgCipa", "sindicatocipa", "SindicatoCipa", "FtCipaSede",
             {{"FtCipaSede", "sede"},
              {"FtCipaTrabalhador", "trabalhador"},
              {"FtCipaEmpresa", "empresa"},
              {"FtCipaCargo", "cargo"},
              {"FtCipaInicioMandato", "mandato", Forma::Data},
              {"FtCipaFimMandato", "fimmandato", Forma::Data}},
             " Membros da Cipa - "),
      pagina("PgViagem", "sindicatoviagem", "SindicatoViagem", "FtViagemSede",
             {{"FtViagemSede", "sede"},
              {"FtViagemData", "data", Forma::Data},
              {"FtViagemDestino", "destino"},
              {"FtViagemFuncionario", "funcionario"},
              {"FtViagemVeiculo", "veiculo"}},
             " Roteiro de Viagem - "),
      pagina("PgBeneficio", "sindicatobeneficio", "SindicatoBeneficio", "FtBeneficioSede",
             {{"FtBeneficioSede", "sede"}, {"FtBeneficioTrabalhador", "trabalhador"}, {"FtBeneficioEmpresa", "empresa"}},
             " Beneficio - "),
      pagina("PgDespesa", "sindicatodespesa", "SindicatoDespesa", "FtDespesaSede",
             {{"FtDespesaSede", "sede"},
              {"FtDespesaNome", "nome"},
              {"FtDespesaEmpresa", "empresa"},
              {"FtDespesaData", "data", Forma::Data},
              {"FtDespesaTipo", "tipo"},
              {"FtDespesaDescricao", "descricao"}},
             " Despesas - "),
      pagina("PgDsst", "sindicatodsst", "SindicatoDsst", "FtDsstSede",
             {{"FtDsstSede", "sede"},
              {"FtDsstEmpresa", "empresa"},
              {"FtDsstTipo", "tipo"},
              {"FtDsstResponsavel", "responsavel"},
              {"FtDsstData", "data", Forma::Data},
              {"FtDsstTrabalhador", "trabalhador"},
              {"FtDsstAtendente", "atendente"},
              {"FtDsstLocal", "local"}},
             " Acompanhamento de DSST - "),
      pagina("PgComunicacao", "sindicatocomunicacao", "SindicatoComunicacao", "FtComunicacaoNumero",
             {{"FtComunicacaoNumero", "numero"},
              {"FtComunicacaoAno", "ano"},
              {"FtComunicacaoAssunto", "assunto"},
              {"FtComunicacaoImpresso", "impresso"},
              {"FtComunicacaoAutorizado", "autorizado"},
              {"FtComunicacaoFuncionario", "funcionario"},
              {"FtComunicacaoDataInicio", "data", Forma::DataDesde},
              {"FtComunicacaoDataFim", "data", Forma::DataAte}},
             " Comunicação - "),
      // The pet shop's tables.
      pagina("PgMedicamento", "petmedicamento", "PetMedicamento", "FtNomeComercial",
             {{"FtNomeComercial", "nomecomercial"},
              {"FtNomeQuimico", "nomequimico"},
              {"FtLaboratorio", "laboratorio"}},
             " Tabela de medicamentos - "),
      pagina("PgPatologia", "petpatologia", "", "FtPatologiaCodigo",
             {{"FtPatologiaCodigo", "codigo"}, {"FtPatologiaDescricao", "descricao", Forma::Contem}},
             " Tabela de patologia - ", Pagina::Patologia),
      pagina("PgPetOcorrencia", "petocorrencia", "", "FtInicioOcorrencia",
             {{"FtInicioOcorrencia", "data", Forma::DataDesde}, {"FtFimOcorrencia", "data", Forma::DataAte}},
             " Tabela de Ocorrência - "),
      pagina("PgDoseVacina", "petdosevacina", "PetDoseVacina", "FtDataInicioVacina", {}, " Dose de vacina por animal - ",
             Pagina::DoseVacina),
  };
  return v;
}

// One condition of a filled field; empty when the field is not filled. A date
// left blank asks nothing; one typed in part is read whole (" 5/03/2026" is the
// 5th) or, when it is no date, sets Incorreta and gives no condition.
QString condicao(const CampoFiltro& c, const QString& T, bool& Incorreta) {
  // Shared by the forms that need a bare day. The callers have already returned on a blank date,
  // so an empty result here means an unreadable one, and Incorreta carries that difference out to
  // CondicaoFiltro.
  const auto dia = [&]() -> QString {
    const QDate d = DataHoraDigitada(T).date();
    if (!d.isValid()) Incorreta = true;
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
  };
  switch (c.Forma) {
    case Forma::Comeca:
      // The wildcard is added before quoting so that it ends up inside the literal: "abc" on
      // cidadecodigo gives cidadecodigo like 'abc%'.
      return T.isEmpty() ? QString() : c.Coluna + QStringLiteral(" like ") + EntreAspas(T + u'%');
    case Forma::Contem:
      return T.isEmpty() ? QString() : c.Coluna + QStringLiteral(" like ") + EntreAspas(u'%' + T + u'%');
    case Forma::Igual:
      return T.isEmpty() ? QString() : c.Coluna + u'=' + EntreAspas(T);
    case Forma::DataDesde:
    case Forma::DataAte:
    case Forma::Data: {
      if (DataNaoDigitada(T)) return QString();
      const QString d = dia();
      if (d.isEmpty()) return QString();
      // The three forms differ in the operator alone: 05/03/2026 as DataAte on emissao gives
      // emissao<='2026-03-05'. MySQL takes a bare date as midnight when the column carries a time,
      // which is why such columns have the DataHora and DiaInteiro forms.
      const QString op = c.Forma == Forma::DataDesde ? QStringLiteral(">=")
                         : c.Forma == Forma::DataAte ? QStringLiteral("<=")
                                                     : QStringLiteral("=");
      return c.Coluna + op + EntreAspas(d);
    }
    case Forma::DataHoraDesde:
    case Forma::DataHoraAte: {
      if (DataNaoDigitada(T)) return QString();
      bool hora = false;
      // The second argument receives whether a time was typed, which the limit below needs: a time
      // left out and a typed 00:00 would otherwise look the same in m.
      const QDateTime m = DataHoraDigitada(T, &hora);
      if (!m.isValid()) {
        Incorreta = true;
        return QString();
      }
      // A time left blank takes the whole day, from its midnight to its last
      // second; an end typed to the minute holds that whole minute (18:30 reaches
      // 18:30:59), as the rows carry seconds.
      const bool fim = c.Forma == Forma::DataHoraAte;
      // The number of colons tells how precisely the end was typed. One colon means hour and
      // minute, so 59 seconds are added; two, as in 18:30:15, mean the seconds were given and the
      // moment is used as it is. A start is not moved.
      const QDateTime limite = !fim ? m
                               : !hora ? QDateTime(m.date(), QTime(23, 59, 59))
                               : T.count(u':') == 1 ? m.addSecs(59)
                                                    : m;
      return c.Coluna + (fim ? QStringLiteral("<=") : QStringLiteral(">=")) +
             EntreAspas(limite.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    case Forma::DiaInteiro: {
      if (DataNaoDigitada(T)) return QString();
      const QString d = dia();
      if (d.isEmpty()) return QString();
      // The day from its midnight up to the next one: its first and last minutes too.
      const QString meiaNoite = EntreAspas(d + QStringLiteral(" 00:00:00"));
      // A half-open range, so no last second has to be chosen: the 5th of March 2026 runs from
      // '2026-03-05 00:00:00' up to, but not including, the same literal plus one day. The two
      // comparisons travel as one condition, which is sound because junta also joins with and.
      return c.Coluna + QStringLiteral(">=") + meiaNoite + QStringLiteral(" and ") + c.Coluna + QStringLiteral("<") +
             meiaNoite + QStringLiteral(" + interval 1 day");
    }
  }
  // Reached only when the form matches none of the cases above; the field then asks nothing.
  return QString();
}

// The result starts with its own " where ", or is empty when there is nothing to ask, so it can be
// appended to a select as it stands. Because the parts are joined with and, a condition made of
// alternatives must bring its own parentheses, as those of the modules, the pathology and the seal
// numbers do.
QString junta(const QStringList& Condicoes) {
  return Condicoes.isEmpty() ? QString() : QStringLiteral(" where ") + Condicoes.join(QStringLiteral(" and "));
}

}  // namespace

// A dataset name, when given, decides alone; the table is compared only when Dados is empty. So
// "trabalhador" as Dados finds the page by its dataset in any letter case, and the same word as
// Tabela with no Dados finds it by its table. Returns null when no page matches, which callers
// have to test.
const PaginaFiltro* PaginaDoFiltro(const QString& Tabela, const QString& Dados) {
  for (const Pagina& p : paginas()) {
    // Pages without a dataset are skipped here: an empty Dados would otherwise equal the empty
    // name of the first such page and return it for whatever table was asked.
    if (!p.Dados.isEmpty() && p.Dados.compare(Dados, Qt::CaseInsensitive) == 0) return &p;
    if (Dados.isEmpty() && !p.Tabela.isEmpty() && p.Tabela == Tabela.toLower()) return &p;
  }
  return nullptr;
}

// The buttons are tried in order and the first one holding "S" wins; with none set the result is
// empty. RbHalvaniDesktop yields the single name "Halvani" here, while the condition for the same
// button in CondicaoFiltro accepts both platforms.
QString PlataformaDoFiltro(const std::function<QString(const QString&)>& Valor) {
  static const char* const botoes[][2] = {{"RbDesktop", "Desktop"},
                                          {"RbHalvani", "Halvani"},
                                          {"RbHalvaniDesktop", "Halvani"},
                                          {"RbApp", "APP"},
                                          {"RbWebProducao", "Web"}};
  for (const auto& b : botoes)
    if (Valor(QString::fromLatin1(b[0])) == u"S") return QString::fromLatin1(b[1]);
  return QString();
}

// Shortcut for callers that leave no control out. It passes no place for a bad date, so an
// unreadable date just adds no condition and is not reported.
QString CondicaoFiltro(const PaginaFiltro& Pg, const std::function<QString(const QString&)>& Valor) {
  return CondicaoFiltro(Pg, Valor, QStringList{});
}

// The returned text goes straight after the table name: it is empty, a where clause or, for
// BancoStr, a join. A date that cannot be read adds no condition, so the list would come out wider
// than what was typed; a caller that passes DataIncorreta can tell this case by finding a control
// name in it.
QString CondicaoFiltro(const PaginaFiltro& Pg, const std::function<QString(const QString&)>& ValorTela,
                       const QStringList& Fora, QString* DataIncorreta) {
  // A control listed in Fora reads as empty from here on, in the general fields and in the special
  // branches alike, so its column is not named in the SQL.
  const auto Valor = [&](const QString& Controle) { return Fora.contains(Controle) ? QString() : ValorTela(Controle); };
  if (DataIncorreta) DataIncorreta->clear();
  QStringList c;
  auto campos = [&] {
    for (const CampoFiltro& f : Pg.Campos) {
      bool incorreta = false;
      const QString x = condicao(f, Valor(f.Controle), incorreta);
      // Keeps the first unreadable date in the page's field order; later ones do not replace it.
      if (incorreta && DataIncorreta && DataIncorreta->isEmpty()) *DataIncorreta = f.Controle;
      if (!x.isEmpty()) c << x;
    }
  };
  switch (Pg.especial) {
    case Pagina::Modulos: {
      static const char* const tech[][2] = {{"RbDesktop", "tech='Desktop'"},
                                            {"RbHalvani", "tech='Halvani'"},
                                            {"RbHalvaniDesktop", "(tech='Halvani' or tech='Desktop')"},
                                            {"RbApp", "tech='App'"},
                                            {"RbWebProducao", "tech='Web'"}};
      // At most one platform condition is added. The break leaves the loop and not the switch, so
      // the page's own fields are still added after it. The pair joined by or carries parentheses
      // because junta adds the other conditions with and.
      for (const auto& t : tech)
        if (Valor(QString::fromLatin1(t[0])) == u"S") {
          c << QString::fromLatin1(t[1]);
          break;
        }
      campos();
      return junta(c);
    }
    case Pagina::BancoStr: {
      // This page returns a join, and the where comes after it, so junta is not used. The join is
      // needed even with no file chosen, since StatementFiltro orders this page by a column of
      // perfilbanconome.
      const QString juncao = QStringLiteral(" inner join perfilbanconome on id_arquivo=perfilbanconome.recno ");
      const QString arquivo = Valor(QStringLiteral("FtArquivo"));
      return arquivo.isEmpty() ? juncao
                               : juncao + QStringLiteral("where perfilbanconome.descricao=") + EntreAspas(arquivo);
    }
    case Pagina::Xml: {
      const QString codigo = Valor(QStringLiteral("FtCodigoXml"));
      const QString descricao = Valor(QStringLiteral("FtDescricaoXml"));
      // The code takes precedence: with both fields filled the description is ignored. The code is
      // searched anywhere in the column, the description has to be equal.
      if (!codigo.isEmpty()) c << QStringLiteral("codigo like ") + EntreAspas(u'%' + codigo + u'%');
      else if (!descricao.isEmpty()) c << QStringLiteral("descricaofornec=") + EntreAspas(descricao);
      return junta(c);
    }
    case Pagina::KitPrima: {
      // Only the first filled field counts.
      const QString codigo = Valor(QStringLiteral("FtKitPrimaCodigo"));
      const QString descricao = Valor(QStringLiteral("FtKitPrimaDescricao"));
      const QString grupo = Valor(QStringLiteral("FtKitPrimaGrupo"));
      const QString subgrupo = Valor(QStringLiteral("FtKitPrimaSubGrupo"));
      // Compared as a whole: 12 finds the kit of product 12 and not that of 120, where the process
      // kit page takes the beginning of the code.
      if (!codigo.isEmpty()) return QStringLiteral(" where CodigoProduto=") + EntreAspas(codigo);
      // A kit is found by its own product, the one of its code in the kit's
      // company: another company's product of the same code (another
      // description or group) names none of this company's kits.
      const auto doProduto = [](const char* Coluna, const QString& Texto) -> QString {
        // An exists test adds no columns to the select * and does not repeat a kit row when
        // several products match, as a join could. It names kitprima's columns directly, so it
        // fits only a select that reads that table under its own name.
        return QStringLiteral(" where exists (select 1 from estoque where estoque.codigo=kitprima.codigoproduto and "
                              "estoque.empresa=kitprima.empresa and estoque.") +
               QLatin1String(Coluna) + u'=' + EntreAspas(Texto) + u')';
      };
      if (!descricao.isEmpty()) return doProduto("descricao", descricao);
      if (!grupo.isEmpty()) return doProduto("grupo", grupo);
      if (!subgrupo.isEmpty()) return doProduto("subgrupo", subgrupo);
      return QString();
    }
    case Pagina::Correio: {
      campos();
      const bool pendente = Valor(QStringLiteral("CkPendenteConfirmacao")) == u"S";
      const bool confirmado = Valor(QStringLiteral("CkConfirmado")) == u"S";
      // The two boxes cancel out: both ticked or neither ticked asks for all the correspondence,
      // and just one ticked narrows it by whether quemconfirmou is empty.
      if (pendente && !confirmado) c << QStringLiteral("quemconfirmou=''");
      else if (confirmado && !pendente) c << QStringLiteral("quemconfirmou<>''");
      return junta(c);
    }
    case Pagina::Patologia: {
      campos();
      const QString obs = Valor(QStringLiteral("FtPatologiaObservacao"));
      // The text is tried as typed and as each of the three case helpers returns it, so a match
      // does not depend on the column ignoring case. The first three patterns look anywhere in the
      // observation, the last one at its beginning. The parentheses keep these alternatives
      // together beside the code and description conditions.
      if (!obs.isEmpty()) {
        const QString como = QStringLiteral("observacao like ");
        c << u'(' + como + EntreAspas(u'%' + obs + u'%') + QStringLiteral(" or ") + como +
                 EntreAspas(u'%' + MaiusculoSemAspas(obs) + u'%') + QStringLiteral(" or ") + como +
                 EntreAspas(u'%' + MinusculoSemAspas(obs) + u'%') + QStringLiteral(" or ") + como +
                 EntreAspas(PrimeiraMaiuscula(obs) + u'%') + u')';
      }
      return junta(c);
    }
    case Pagina::DoseVacina:
      // This page needs key lookups and may refuse a date, so its condition is built elsewhere.
      // The empty text here means no restriction, not an empty list.
      return QString();  // CondicaoDoseVacina
    case Pagina::Intervencao: {
      campos();
      const QString lacre = Valor(QStringLiteral("FtLacre"));
      if (!lacre.isEmpty()) {
        QStringList ou;
        // A seal may be in any of six numbered columns: "45" gives (numero1 like '45%' or ... or
        // numero6 like '45%'). A seventh column would need this bound raised.
        for (int i = 1; i <= 6; ++i) ou << QStringLiteral("numero%1 like ").arg(i) + EntreAspas(lacre + u'%');
        c << u'(' + ou.join(QStringLiteral(" or ")) + u')';
      }
      return junta(c);
    }
    default:
      // Serves the plain pages and also the kinds that matter only to StatementFiltro, such as
      // Cest, EstoquePreco and KitProcesso.
      campos();
      return junta(c);
  }
}

// Compares the page's fields with the columns the connected database really has. The result holds
// control names and not columns, the form CondicaoFiltro takes in Fora, so a database lacking a
// column can still be filtered by the others. If the schema lists no column for the table, each
// field of the page is returned.
QStringList ControlesSemColuna(TZConnection* Conexao, const PaginaFiltro& Pg) {
  // The same rule StatementFiltro uses to name the table; the two must agree, or the columns of
  // another table would be checked.
  const QString tabela = Pg.Tabela.isEmpty() ? Pg.Dados.toLower() : Pg.Tabela;
  QStringList existentes;
  for (const QStringList& l :
       kvschema::LeSql(Conexao, QStringLiteral("select lower(column_name) from information_schema.columns where "
                                               "table_schema=database() and table_name=") +
                                    EntreAspas(tabela)))
    existentes << l.value(0);
  QStringList fora;
  // Both sides are lowered because the page list writes some columns in mixed case, such as
  // "Visivel" and "CodigoProduto".
  for (const CampoFiltro& f : Pg.Campos)
    if (!existentes.contains(f.Coluna.toLower())) fora << f.Controle;
  // CondicaoFiltro reads the observation on its own, outside Campos, so the loop above does not
  // cover it.
  if (Pg.especial == Pagina::Patologia && !existentes.contains(QStringLiteral("observacao")))
    fora << QStringLiteral("FtPatologiaObservacao");
  return fora;
}

// Builds the condition and a readable subtitle side by side, each filter adding to both in the
// same order. A date that cannot be read ends the run at once with its label and control set and
// Condicao still empty. Subtitulo may by then hold the earlier filters, so a caller has to check
// for the refusal before using the rest.
FiltroDose CondicaoDoseVacina(const std::function<QString(const QString&)>& Valor, const LookupsDose& L) {
  FiltroDose r;
  QStringList c;
  // Returns false only for a refused date; a blank one returns true and adds nothing. Texto brings
  // the opening parenthesis and the closing one is added here, so 05/03/2026 gives
  // dataprevista>='2026-03-05' and the subtitle "(data prevista >= 05/03/2026) ".
  auto data = [&](const char* Controle, const char* Rotulo, const char* Coluna, const char* Op,
                  const char* Texto) -> bool {
    const QString t = Valor(QString::fromLatin1(Controle));
    if (DataNaoDigitada(t)) return true;
    // As the box shows it: the day's first place left blank is that day, a
    // blank inside a number is no date (where "5 /03/2026" was taken as the 5th).
    const QDate d = DataDigitadaDiaMesAno(t);
    if (!d.isValid()) {
      r.RotuloRecusado = QString::fromLatin1(Rotulo);
      r.ControleRecusado = QString::fromLatin1(Controle);
      return false;
    }
    c << QString::fromLatin1(Coluna) + QString::fromLatin1(Op) + EntreAspas(d.toString(QStringLiteral("yyyy-MM-dd")));
    r.Subtitulo += QString::fromLatin1(Texto) + d.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(") ");
    return true;
  };
  // The condition is added whatever key the lookup returned, so a code that finds no animal does
  // not drop the filter. Code, chip and name each add their own condition, and as these are joined
  // with and they all have to point at the same animal.
  const auto animal = [&](const QString& Id) { c << QStringLiteral("id_animal=") + EntreAspas(Id); };
  if (!data("FtDataInicioVacina", "a data Inicial", "dataprevista", ">=", "(data prevista >= ")) return r;
  const QString codigo = Valor(QStringLiteral("FtCodigoAnimalVacina"));
  if (!codigo.isEmpty()) {
    animal(L.AnimalPor ? L.AnimalPor(QStringLiteral("codigo"), codigo) : QString());
    r.Subtitulo += QStringLiteral("(cod animal=") + codigo + QStringLiteral(") ");
  }
  const QString chip = Valor(QStringLiteral("FtChipAnimalVacina"));
  if (!chip.isEmpty()) {
    animal(L.AnimalPor ? L.AnimalPor(QStringLiteral("chip"), chip) : QString());
    r.Subtitulo += QStringLiteral("(cod chip=") + chip + QStringLiteral(") ");
  }
  // The customer's key is read now, from what the field holds when the run starts.
  const QString cliente = Valor(QStringLiteral("FtClienteVacina"));
  // Resolved before the animal's name, because AnimalDoCliente searches for the name together with
  // this key. It stays empty when no customer was typed or no lookup was supplied.
  const QString idCliente = cliente.isEmpty() || !L.Cliente ? QString() : L.Cliente(cliente);
  const QString nome = Valor(QStringLiteral("FtAnimalVacina"));
  if (!nome.isEmpty()) {
    animal(L.AnimalDoCliente ? L.AnimalDoCliente(idCliente, nome) : QString());
    r.Subtitulo += QStringLiteral("(Animal=") + nome + QStringLiteral(") ");
  }
  if (!cliente.isEmpty()) {
    c << QStringLiteral("id_cliente=") + EntreAspas(idCliente);
    r.Subtitulo += QStringLiteral("(Cliente=") + cliente + QStringLiteral(") ");
  }
  // The remaining dates are checked after the lookups, so with several bad dates the one reported
  // is the first in this order and not necessarily the first on the screen.
  if (!data("FtDataFimVacina", "a data final", "dataprevista", "<=", "(data prevista <= ")) return r;
  if (!data("FtDataInicioVacinaefetivada", "a data Inicial", "dataefetivada", ">=", "(data efetivada >= ")) return r;
  if (!data("FtDataFimVacinaEfetivada", "a data final", "dataefetivada", "<=", "(data efetivada <= ")) return r;
  // One of the two branches always runs, so the list shows either pending or given doses, not
  // both. A null dataefetivada fails the >= comparison, which is how the other branch leaves the
  // pending ones out.
  if (Valor(QStringLiteral("FtNaoVacinado")) == u"S") {
    c << QStringLiteral("dataefetivada is null");
    r.Subtitulo += QStringLiteral("(nao vacinados) ");
  } else {
    // Only the doses already given; the description says so.
    c << QStringLiteral("dataefetivada>=") + EntreAspas(DataSqlSemAspas(QStringLiteral("01/01/1900")));
    r.Subtitulo += QStringLiteral("(vacinados) ");
  }
  // Filled only when no date was refused. It is then never empty, since the vaccinated choice
  // above has added at least one condition.
  r.Condicao = junta(c);
  return r;
}

// Puts the clauses in the order SQL requires: table, then Juncao with its join or where, then
// grouping and order. For the city page, Juncao " where cidade like '%sul%'" and CampoOrdem
// "cidade" give a select on cidade with that condition, ordered by cidade. Juncao and CampoOrdem
// go into the text as they are, so CampoOrdem has to be a column name.
QString StatementFiltro(const PaginaFiltro& Pg, const QString& Juncao, const QString& CampoOrdem) {
  const QString tabela = Pg.Tabela.isEmpty() ? Pg.Dados.toLower() : Pg.Tabela;
  const QString base = QStringLiteral("select * from ") + tabela + u' ' + Juncao;
  switch (Pg.especial) {
    case Pagina::BancoStr:
      return base + QStringLiteral(" order by perfilbanconome.descricao,pos,nome");
    case Pagina::EstoquePreco:
      // Gives one line per price table instead of one per product. A select * grouped this way,
      // here and for the kits below, needs a MySQL mode without ONLY_FULL_GROUP_BY, and the other
      // columns come from some row of the group.
      return base + QStringLiteral(" group by tabelacodigo");
    case Pagina::Cest:
      // The order column is qualified with the table's name here and for the kits, so it stays
      // unambiguous if Juncao brings in another table.
      return base + QStringLiteral(" order by tabcest.") + CampoOrdem;
    case Pagina::KitPrima:
      // A kit is stored as one row per item; grouping by company and product shows each kit once,
      // and the same product code in two companies stays two kits.
      return base + QStringLiteral(" group by kitprima.empresa,codigoproduto order by kitprima.") + CampoOrdem;
    case Pagina::KitProcesso:
      return base + QStringLiteral(" group by kitprocesso.empresa,codigoproduto order by kitprocesso.") + CampoOrdem;
    case Pagina::CalimoPerfil:
      // CampoOrdem is ignored for this page: the rows come in whatever order the server returns
      // them.
      return base;
    default:
      return base + QStringLiteral(" order by ") + CampoOrdem;
  }
}

// A dataset name takes precedence over the table, as in PaginaDoFiltro. A table that has a filter
// page goes through StatementFiltro even with nothing to filter, so the unfiltered list keeps the
// grouping and order of the filtered one: kitprima still shows one line per kit. Names without a
// page get a plain ordered select.
QString StatementSemFiltro(const QString& Tabela, const QString& Dados, const QString& CampoOrdem) {
  if (!Dados.isEmpty()) {
    if (const PaginaFiltro* p = PaginaDoFiltro(QString(), Dados)) return StatementFiltro(*p, QString(), CampoOrdem);
    return QStringLiteral("select * from ") + Dados.toLower() + QStringLiteral("  order by ") + CampoOrdem;
  }
  if (const PaginaFiltro* p = PaginaDoFiltro(Tabela, QString())) {
    // The data dictionary keeps its join: its order names the joined table.
    if (p->especial == Pagina::BancoStr)
      return StatementFiltro(*p, QStringLiteral(" inner join perfilbanconome on id_arquivo=perfilbanconome.recno "),
                             CampoOrdem);
    return StatementFiltro(*p, QString(), CampoOrdem);
  }
  return QStringLiteral("select * from ") + Tabela + QStringLiteral("  order by ") + CampoOrdem;
}

QString LegendaSemFiltro(const QString& Nome, int Registros) {
  return QStringLiteral("Tabela de ") + PrimeiraMaiuscula(Nome) + QStringLiteral(" - ") + QString::number(Registros) +
         QStringLiteral(" Registro(s)");
}

// The order of the two numbers is checked first, so 0 to 0 is refused for its final number and 0
// to 10 for its initial one. Equal numbers are refused too: a range has to cover at least two
// envelopes. The second text names the field the message is about.
RecusaFaixa ValidaFaixaEnvelope(qint64 Inicial, qint64 Final, const QString& Apelido) {
  if (Inicial >= Final)
    return {Apelido + QStringLiteral(", o Número Final deve ser maior que o Número Inicial !!!"),
            QStringLiteral("NumeroFinal")};
  if (Inicial == 0)
    return {Apelido + QStringLiteral(", o Número Inicial não pode ser igual a zero !!!"),
            QStringLiteral("NumeroInicial")};
  return {};
}

// Both ends are included. With 5 to 8 asked and 6 already there, it inserts 5, 7 and 8 and returns
// "6", so the result lists what was skipped and not what was created. As the whole range is one
// posting, a failure part way leaves none of the new numbers stored.
QStringList GeraEnvelopes(TZConnection* Conexao, qint64 Inicial, qint64 Final) {
  TZConnection* rede = Conexao;
  QStringList existentes;
  ExecutaLancamento(
      [&] {
        // Emptied inside the posting, so the numbers would not be listed twice if the function
        // were run again for the same posting.
        existentes.clear();
        for (qint64 n = Inicial; n <= Final; ++n) {
          // Read under lock: a number another workstation is numbering at this
          // moment is waited for and then counted as existing, never numbered twice.
          if (!LinhasComParametros(rede, QStringLiteral("select recno from envelope where numero=:n for update"),
                                   {{QStringLiteral("n"), n}})
                   .isEmpty())
            existentes << QString::number(n);
          else
            ExecutaSqlLancamento(QStringLiteral("insert into envelope (numero,usado) VALUES (:n,'N')"),
                                 {{QStringLiteral("n"), QString::number(n)}}, rede);
        }
      },
      rede);
  // Reached only after the posting has ended without an exception, so the list describes numbers
  // found in a run that was stored.
  return existentes;
}
