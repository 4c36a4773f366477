#include "tables/TabFiltroRegras.h"

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"

namespace {

using F = FormaFiltro;
using P = PaginaFiltro;

P pagina(const char* nome, const char* tabela, const char* dados, const char* foco, std::vector<CampoFiltro> campos,
         const char* legenda, P::Especial e = P::Comum) {
  P p;
  p.Pagina = nome;
  p.Tabela = tabela;
  p.Dados = dados;
  p.Foco = foco;
  p.Campos = std::move(campos);
  p.Legenda = QString::fromUtf8(legenda);
  p.especial = e;
  return p;
}

const std::vector<P>& paginas() {
  static const std::vector<P> v = {
      pagina("PgModulos", "modulos", "", "",
             {{"FtModuloAtivo", "ativo", F::Igual}, {"FtModuloVisivel", "Visivel", F::Igual}},
             "Módulos Kelvor Halvani - ", P::Modulos),
      pagina("PgBancoStr", "perfilbancostr", "", "FtArquivo", {}, " Dicionário de dados estrutura - ", P::BancoStr),
      pagina("PgAssunto", "assunto", "", "FtAssunto", {{"FtAssunto", "assunto", F::Comeca}}, " Assunto do Orvanta - "),
      pagina("PgCidade", "cidade", "", "FtCidadeCodigo",
             {{"FtCidadeCodigo", "cidadecodigo", F::Comeca}, {"FtCidadeDescricao", "cidade", F::Contem}}, "Cidades - "),
      pagina("PgXml", "codorigfornec", "", "FtCodigoXml", {}, " Relação de Produtos - Associação entre códigos - ",
             P::Xml),
      pagina("PgCest", "tabcest", "", "FtCest", {{"FtCest", "cest", F::Comeca}},
             " Código Especificador da Substituição Tributária – CEST - ", P::Cest),
      pagina("PgKitMateriaPrima", "kitprima", "", "FtKitPrimaCodigo", {}, " Kit de Matéria Prima - ", P::KitPrima),
      pagina("PgKitProcesso", "kitprocesso", "", "FtKitProcessoCodigo",
             {{"FtKitProcessoCodigo", "CodigoProduto", F::Comeca}, {"FtKitProcessoDescricao", "descricao", F::Comeca}},
             " Kit de Processos - ", P::KitProcesso),
      pagina("PgContaCorrente", "conta", "", "FtCprTipo",
             {{"FtCprTipo", "tipo", F::Igual},
              {"FtCprAtiva", "ativa", F::Igual},
              {"FtCprTipoFJ", "tipoinscricao", F::Igual}},
             " Conta Corrente - "),
      pagina("PgVersao", "versao", "", "FtVersao",
             {{"FtVersao", "versao", F::Comeca}, {"FtModulo", "nomeresumido", F::Comeca}},
             "Versão de Sistema - Tramul"),
      pagina("PgCorreio", "correio", "", "CorreioCliente",
             {{"CorreioCliente", "fantasia", F::Comeca}, {"CorreioUsuario", "usuario", F::Comeca}},
             " Controle de Correspondência - ", P::Correio),
      pagina("PgCep", "cep", "", "FtCep",
             {{"FtCep", "cep", F::Comeca},
              {"FtUf", "uf", F::Igual},
              {"FtCidade", "Cidade", F::Comeca},
              {"FtBairro", "Bairro", F::Comeca},
              {"FtLogradouro", "Logradouro", F::Comeca}},
             " Tabela de CEP - "),
      pagina("PgEstoqueMultiplo", "estoquepreco", "", "FtEstoquePrecoCodigoTabela",
             {{"FtEstoquePrecoCodigoTabela", "tabelacodigo", F::Igual}}, " Multiplos Preços de produto - ",
             P::EstoquePreco),
      pagina("PgExtra1", "extra1", "", "FtExtra1", {{"FtExtra1", "descricao", F::Contem}}, ""),
      pagina("PgIntervencao", "", "Intervencao", "FtEprom",
             {{"FtEprom", "EpromEtiqueta", F::Comeca},
              {"FtNumero", "numero", F::Comeca},
              {"FtSerie", "placa", F::Comeca},
              {"FtCliente", "cliente", F::Comeca},
              {"FtTecnicoResponsavel", "tecnico", F::Comeca},
              {"FtTecnicoExecutor", "tecnicoexecutor", F::Comeca}},
             " Intervenção de Impressora Fiscal - ", P::Intervencao),
      pagina("PgCalimoPerfil", "", "CalimoPerfil", "FtCalimoPerfilNome",
             {{"FtCalimoPerfilNome", "nomecalimo", F::Comeca},
              {"FtCalimoPerfilAtividade", "nomeatividade", F::Comeca},
              {"FtCalimoPerfilAtivo", "ativo", F::Igual}},
             " Perfil do Calimo Atividades - ", P::CalimoPerfil),
      pagina("PgCentroResultado", "", "ccustop", "FtCentroResultado", {{"FtCentroResultado", "descricao", F::Contem}},
             "Centro de Resultado - "),
      pagina("PgKit", "", "Kit", "EdCodigo",
             {{"EdCodigo", "KitCodigo", F::Comeca}, {"EdDescricao", "Descricao", F::Comeca}}, " Tabela de Kit - "),
      pagina("PgSintegra", "", "Sint60A", "EdEmpresa",
             {{"EdEmpresa", "Empresa", F::Comeca},
              {"EdInicio", "emissao", F::DataDesde},
              {"EdFim", "emissao", F::DataAte}},
             "Arquivo Sintegra Tipo 60 A - ", P::Sintegra),
  };
  return v;
}

bool dataPreenchida(const QString& Texto) { return TextoParaInteiro(Texto.left(2)) > 0; }

// One condition of a filled field; empty when the field is not filled.
QString condicao(const CampoFiltro& c, const QString& T, bool Sintegra) {
  switch (c.Forma) {
    case F::Comeca:
      return T.isEmpty() ? QString() : c.Coluna + QStringLiteral(" like ") + EntreAspas(T + u'%');
    case F::Contem:
      return T.isEmpty() ? QString() : c.Coluna + QStringLiteral(" like ") + EntreAspas(u'%' + T + u'%');
    case F::Igual:
      return T.isEmpty() ? QString() : c.Coluna + u'=' + EntreAspas(T);
    case F::DataDesde:
    case F::DataAte: {
      if (!dataPreenchida(T)) return QString();
      const QString op = c.Forma == F::DataDesde ? QStringLiteral(">=") : QStringLiteral("<=");
      return c.Coluna + op + (Sintegra ? DataSql(T) : EntreAspas(DataSqlSemAspas(T)));
    }
  }
  return QString();
}

QString junta(const QStringList& Condicoes) {
  return Condicoes.isEmpty() ? QString() : QStringLiteral(" where ") + Condicoes.join(QStringLiteral(" and "));
}

}  // namespace

const PaginaFiltro* PaginaDoFiltro(const QString& Tabela, const QString& Dados) {
  for (const P& p : paginas()) {
    if (!p.Dados.isEmpty() && p.Dados.compare(Dados, Qt::CaseInsensitive) == 0) return &p;
    if (Dados.isEmpty() && !p.Tabela.isEmpty() && p.Tabela == Tabela.toLower()) return &p;
  }
  return nullptr;
}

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

QString CondicaoFiltro(const PaginaFiltro& Pg, const std::function<QString(const QString&)>& Valor,
                       const std::function<QString(const QString&)>& CodigoDaDescricao) {
  QStringList c;
  auto campos = [&] {
    for (const CampoFiltro& f : Pg.Campos) {
      const QString x = condicao(f, Valor(f.Controle), Pg.especial == P::Sintegra);
      if (!x.isEmpty()) c << x;
    }
  };
  switch (Pg.especial) {
    case P::Modulos: {
      static const char* const tech[][2] = {{"RbDesktop", "tech='Desktop'"},
                                            {"RbHalvani", "tech='Halvani'"},
                                            {"RbHalvaniDesktop", "(tech='Halvani' or tech='Desktop')"},
                                            {"RbApp", "tech='App'"},
                                            {"RbWebProducao", "tech='Web'"}};
      for (const auto& t : tech)
        if (Valor(QString::fromLatin1(t[0])) == u"S") {
          c << QString::fromLatin1(t[1]);
          break;
        }
      campos();
      return junta(c);
    }
    case P::BancoStr: {
      const QString juncao = QStringLiteral(" inner join perfilbanconome on id_arquivo=perfilbanconome.recno ");
      const QString arquivo = Valor(QStringLiteral("FtArquivo"));
      return arquivo.isEmpty() ? juncao
                               : juncao + QStringLiteral("where perfilbanconome.descricao=") + EntreAspas(arquivo);
    }
    case P::Xml: {
      const QString codigo = Valor(QStringLiteral("FtCodigoXml"));
      const QString descricao = Valor(QStringLiteral("FtDescricaoXml"));
      if (!codigo.isEmpty()) c << QStringLiteral("codigo like ") + EntreAspas(u'%' + codigo + u'%');
      else if (!descricao.isEmpty()) c << QStringLiteral("descricaofornec=") + EntreAspas(descricao);
      return junta(c);
    }
    case P::KitPrima: {
      // Only the first filled field counts.
      const QString codigo = Valor(QStringLiteral("FtKitPrimaCodigo"));
      const QString descricao = Valor(QStringLiteral("FtKitPrimaDescricao"));
      const QString grupo = Valor(QStringLiteral("FtKitPrimaGrupo"));
      const QString subgrupo = Valor(QStringLiteral("FtKitPrimaSubGrupo"));
      if (!codigo.isEmpty()) return QStringLiteral(" where CodigoProduto=") + EntreAspas(codigo);
      if (!descricao.isEmpty())
        return QStringLiteral(" where CodigoProduto=") +
               EntreAspas(CodigoDaDescricao ? CodigoDaDescricao(descricao) : QString());
      const QString juncao = QStringLiteral(" inner join estoque on codigoproduto=estoque.codigo where ");
      if (!grupo.isEmpty()) return juncao + QStringLiteral("estoque.grupo=") + EntreAspas(grupo);
      if (!subgrupo.isEmpty()) return juncao + QStringLiteral("estoque.subgrupo=") + EntreAspas(subgrupo);
      return QString();
    }
    case P::Correio: {
      campos();
      const bool pendente = Valor(QStringLiteral("CkPendenteConfirmacao")) == u"S";
      const bool confirmado = Valor(QStringLiteral("CkConfirmado")) == u"S";
      if (pendente && !confirmado) c << QStringLiteral("quemconfirmou=''");
      else if (confirmado && !pendente) c << QStringLiteral("quemconfirmou<>''");
      return junta(c);
    }
    case P::Intervencao: {
      campos();
      const QString lacre = Valor(QStringLiteral("FtLacre"));
      if (!lacre.isEmpty()) {
        QStringList ou;
        for (int i = 1; i <= 6; ++i) ou << QStringLiteral("numero%1 like ").arg(i) + EntreAspas(lacre + u'%');
        c << u'(' + ou.join(QStringLiteral(" or ")) + u')';
      }
      return junta(c);
    }
    default:
      campos();
      return junta(c);
  }
}

QString StatementFiltro(const PaginaFiltro& Pg, const QString& Juncao, const QString& CampoOrdem) {
  const QString tabela = Pg.Tabela.isEmpty() ? Pg.Dados.toLower() : Pg.Tabela;
  const QString base = QStringLiteral("select * from ") + tabela + u' ' + Juncao;
  switch (Pg.especial) {
    case P::BancoStr:
      return base + QStringLiteral(" order by perfilbanconome.descricao,pos,nome");
    case P::EstoquePreco:
      return base + QStringLiteral(" group by tabelacodigo");
    case P::Cest:
      return base + QStringLiteral(" order by tabcest.") + CampoOrdem;
    case P::KitPrima:
      return base + QStringLiteral(" group by kitprima.empresa,codigoproduto order by kitprima.") + CampoOrdem;
    case P::KitProcesso:
      return base + QStringLiteral(" group by kitprocesso.empresa,codigoproduto order by kitprocesso.") + CampoOrdem;
    case P::CalimoPerfil:
      return base;
    default:
      return base + QStringLiteral(" order by ") + CampoOrdem;
  }
}

QString StatementSemFiltro(const QString& Tabela, const QString& Dados, const QString& CampoOrdem) {
  if (!Dados.isEmpty()) {
    if (const PaginaFiltro* p = PaginaDoFiltro(QString(), Dados)) return StatementFiltro(*p, QString(), CampoOrdem);
    return QStringLiteral("select * from ") + Dados.toLower() + QStringLiteral("  order by ") + CampoOrdem;
  }
  if (const PaginaFiltro* p = PaginaDoFiltro(Tabela, QString())) {
    // The data dictionary keeps its join: its order names the joined table.
    if (p->especial == P::BancoStr)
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

RecusaFaixa ValidaFaixaEnvelope(qint64 Inicial, qint64 Final, const QString& Apelido) {
  if (Inicial >= Final)
    return {Apelido + QStringLiteral(", o Número Final deve ser maior que o Número Inicial !!!"),
            QStringLiteral("NumeroFinal")};
  if (Inicial == 0)
    return {Apelido + QStringLiteral(", o Número Inicial não pode ser igual a zero !!!"),
            QStringLiteral("NumeroInicial")};
  return {};
}

QStringList GeraEnvelopes(qint64 Inicial, qint64 Final, TZConnection* Conexao) {
  QStringList existentes;
  ExecutaLancamento(
      [&] {
        existentes.clear();
        for (qint64 n = Inicial; n <= Final; ++n) {
          const QString numero = QString::number(n);
          if (!PegaValorSql(QStringLiteral("select recno from envelope where numero=") + EntreAspas(numero), Conexao)
                   .isEmpty())
            existentes << numero;
          else
            ExecutaSql(QStringLiteral("insert into envelope (numero,usado) VALUES (") + EntreAspas(numero) +
                           QStringLiteral(",'N')"),
                       Conexao);
        }
      },
      Conexao);
  return existentes;
}
