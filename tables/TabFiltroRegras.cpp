#include "tables/TabFiltroRegras.h"

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"

namespace {

using Forma = FormaFiltro;
using Pagina = PaginaFiltro;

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
  };
  return v;
}

bool dataPreenchida(const QString& Texto) { return TextoParaInteiro(Texto.left(2)) > 0; }

// One condition of a filled field; empty when the field is not filled.
QString condicao(const CampoFiltro& c, const QString& T, bool Sintegra) {
  switch (c.Forma) {
    case Forma::Comeca:
      return T.isEmpty() ? QString() : c.Coluna + QStringLiteral(" like ") + EntreAspas(T + u'%');
    case Forma::Contem:
      return T.isEmpty() ? QString() : c.Coluna + QStringLiteral(" like ") + EntreAspas(u'%' + T + u'%');
    case Forma::Igual:
      return T.isEmpty() ? QString() : c.Coluna + u'=' + EntreAspas(T);
    case Forma::DataDesde:
    case Forma::DataAte: {
      if (!dataPreenchida(T)) return QString();
      const QString op = c.Forma == Forma::DataDesde ? QStringLiteral(">=") : QStringLiteral("<=");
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
  for (const Pagina& p : paginas()) {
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
      const QString x = condicao(f, Valor(f.Controle), Pg.especial == Pagina::Sintegra);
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
      for (const auto& t : tech)
        if (Valor(QString::fromLatin1(t[0])) == u"S") {
          c << QString::fromLatin1(t[1]);
          break;
        }
      campos();
      return junta(c);
    }
    case Pagina::BancoStr: {
      const QString juncao = QStringLiteral(" inner join perfilbanconome on id_arquivo=perfilbanconome.recno ");
      const QString arquivo = Valor(QStringLiteral("FtArquivo"));
      return arquivo.isEmpty() ? juncao
                               : juncao + QStringLiteral("where perfilbanconome.descricao=") + EntreAspas(arquivo);
    }
    case Pagina::Xml: {
      const QString codigo = Valor(QStringLiteral("FtCodigoXml"));
      const QString descricao = Valor(QStringLiteral("FtDescricaoXml"));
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
      if (!codigo.isEmpty()) return QStringLiteral(" where CodigoProduto=") + EntreAspas(codigo);
      if (!descricao.isEmpty())
        return QStringLiteral(" where CodigoProduto=") +
               EntreAspas(CodigoDaDescricao ? CodigoDaDescricao(descricao) : QString());
      const QString juncao = QStringLiteral(" inner join estoque on codigoproduto=estoque.codigo where ");
      if (!grupo.isEmpty()) return juncao + QStringLiteral("estoque.grupo=") + EntreAspas(grupo);
      if (!subgrupo.isEmpty()) return juncao + QStringLiteral("estoque.subgrupo=") + EntreAspas(subgrupo);
      return QString();
    }
    case Pagina::Correio: {
      campos();
      const bool pendente = Valor(QStringLiteral("CkPendenteConfirmacao")) == u"S";
      const bool confirmado = Valor(QStringLiteral("CkConfirmado")) == u"S";
      if (pendente && !confirmado) c << QStringLiteral("quemconfirmou=''");
      else if (confirmado && !pendente) c << QStringLiteral("quemconfirmou<>''");
      return junta(c);
    }
    case Pagina::Intervencao: {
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
    case Pagina::BancoStr:
      return base + QStringLiteral(" order by perfilbanconome.descricao,pos,nome");
    case Pagina::EstoquePreco:
      return base + QStringLiteral(" group by tabelacodigo");
    case Pagina::Cest:
      return base + QStringLiteral(" order by tabcest.") + CampoOrdem;
    case Pagina::KitPrima:
      return base + QStringLiteral(" group by kitprima.empresa,codigoproduto order by kitprima.") + CampoOrdem;
    case Pagina::KitProcesso:
      return base + QStringLiteral(" group by kitprocesso.empresa,codigoproduto order by kitprocesso.") + CampoOrdem;
    case Pagina::CalimoPerfil:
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
