// The propagation of a saved product change: a new code, description or unit is
// carried into every table that copies it, and chosen columns, prices and tax
// codes into the product of the same code in the other companies of the group.
// It runs inside the save's posting, so a failure takes the product row back
// with it.
#include <QSet>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "products/AutorDaSessao.h"
#include "products/EstDb.h"

namespace {


// The tables of the shop database, lower case.
QSet<QString> tabelasDoBanco(TZConnection* Rede) {
  TZQuery q(Rede);
  QSet<QString> nomes;
  if (!AbreConsulta(&q, Rede,
                    QStringLiteral("select lower(table_name) as nome from information_schema.tables where "
                                   "table_schema=database()")))
    return nomes;
  for (q.First(); !q.Eof(); q.Next()) nomes.insert(q.FieldByName(QStringLiteral("nome"))->AsString());
  return nomes;
}

struct Passo {
  const char* Progresso;
  // Table, column and the expression of the row's company (null: every company).
  std::vector<std::tuple<QString, const char*, const char*>> Alvos;
};

// The workstation's stock-adjustment work table.
QString tabelaAjuste(const SessaoPrograma& Sessao) { return QStringLiteral("ajuste") + Sessao.Maquina.toLower(); }

// The condition finding the copies of an old value in Coluna: the stored one
// (Gravado, empty when the shared tables have nothing left to carry) and, in
// the workstation's own table (Propria), the value this workstation read
// (Lido), which another workstation's change never reached. Empty: none.
QString ondeVelho(const QString& Coluna, const QString& Gravado, const QString& Lido, bool Propria) {
  QStringList v;
  if (!Gravado.isEmpty()) v << EntreAspas(Gravado);
  if (Propria && !Lido.isEmpty() && Lido != Gravado) v << EntreAspas(Lido);
  if (v.isEmpty()) return {};
  if (v.size() == 1) return Coluna + u'=' + v.first();
  return Coluna + QStringLiteral(" in (") + v.join(u',') + u')';
}

// The condition on a description copy's company: a document line's is the
// company whose stock it takes, as its code's.
QString daEmpresaDaCopia(const QString& Tabela, const QString& Empresa) {
  const bool linha = Tabela == u"vendadet" || Tabela == u"dethst";
  return (linha ? QStringLiteral(" and coalesce(nullif(trim(EmpresaBaixa),''),Empresa)=")
                : QStringLiteral(" and Empresa=")) +
         EntreAspas(Empresa);
}

}  // namespace

void TEstoqueArquivos::AposGravar() {
  const CursorOcupado cursor(tela_);
  // A table missing from this installation holds no copy to rewrite.
  const QSet<QString> tabelas = tabelasDoBanco(rede());
  const auto tem = [&](const QString& Tabela) { return tabelas.contains(Tabela.toLower()); };
  const QString empresa = empresaGravada_;
  const QString codigo = campo("codigo").trimmed();
  // The copies of the description and unit are found by the code the row
  // holds now.
  const QString codigoLinha = cascata_.CodigoLinha.isEmpty() ? codigo : cascata_.CodigoLinha;
  const QString daEmpresa = QStringLiteral(" and Empresa=") + EntreAspas(empresa);
  const QString ajuste = tabelaAjuste(sessao_);

  // Code: the shared tables from the stored code, this workstation's own
  // table also from the one it read, whenever the user changed it.
  if (!antes_.Codigo.isEmpty() && antes_.Codigo != codigoGravado_) {
    const QString novo = EntreAspas(codigoGravado_);
    // The row's company: its own; a raw material's or a document line's, the
    // company whose stock gives it (a line of a branch's sale taking the
    // shop's stock names the shop's product). Only supplier quotations belong
    // to no company.
    const char* const E = "Empresa";
    const char* const EB = "coalesce(nullif(trim(EmpresaBaixa),''),Empresa)";
    const std::vector<Passo> passos = {
        {"[ 1 / 15 ] Alterando Código das Vendas.",
         {{"vendadet", "Codigo", EB}, {"grademovimento", "Codigo", E}, {"ittrans", "Codigo", EB}}},
        {"[ 2 / 15 ] Alterando Código de O.S.", {{"osdet", "Codigo", E}}},
        {"[ 3 / 15 ] Alterando Serial de Compra.", {{"seriecp", "Codigo", E}}},
        {"[ 4 / 15 ] Alterando Número de Série.", {{"serie", "Codigo", E}, {"serievn", "Codigo", E}}},
        {"[ 5 / 15 ] Alterando Código de Kit Matéria Prima.",
         {{"kitprima", "Codigo", EB}, {"kitprima", "CodigoProduto", E}}},
        {"[ 6 / 15 ] Alterando Código em Histórico das Vendas.",
         {{"dethst", "Codigo", EB}, {"vendedorcom", "Codigo", E}}},
        {"[ 7 / 15 ] Alterando Código em Histórico das O.S.", {{"osdethst", "Codigo", E}}},
        // The product's production steps name it as its kit's do.
        {"[ 8 / 15 ] Alterando Código em Kit de Produto.",
         {{"kit", "CodigoProduto", E}, {"kitprocesso", "codigoproduto", E}}},
        // The archived raw materials too: the history count takes them from
        // the product by its code.
        {"[ 9 / 15 ] Alterando Matéria Prima.",
         {{"matprima", "Codigo", E},
          {"matprima", "CodigoRelacao", E},
          {"matphst", "Codigo", E},
          {"matphst", "CodigoRelacao", E}}},
        {"[ 10 / 15 ] Alterando Produtos a Produzir.", {{"produtos", "Codigo", E}}},
        {"[ 11 / 15 ] Alterando Produtos Histórico.", {{"prodthst", "Codigo", E}}},
        // Batches and fuel tanks hold the product's stock by its code: the
        // count adds a tank's contents to the product of its code.
        {"[ 12 / 15 ] Alterando Validade.", {{"validade", "Codigo", E}, {"tanque", "Codigo", E}}},
        {"[ 13 / 15 ] Alterando Ajuste de Estoque.", {{ajuste, "Codigo", E}}},
        // The suppliers' codes associated with the product: a note entered
        // later brings its items to the product under its new code.
        {"[ 14 / 15 ] Alterando Cotação de Estoque.",
         {{"cotacao", "Codigo", nullptr}, {"codorigfornec", "Codigo", E}}},
        // A promotion's item names its product by code: it follows, or the
        // product loses its promotional price and a product given the old code
        // later takes it.
        {"[ 15 / 15 ] Alterando estoque multiplo.", {{"estoquepreco", "Codigo", E}, {"promocoes", "Codigo", E}}},
    };
    for (const Passo& p : passos) {
      MostraAlerta(QString::fromUtf8(p.Progresso) + QStringLiteral(" Aguarde um Instante !!!"));
      for (const auto& [tabela, coluna, daEmpresaDe] : p.Alvos) {
        const QString c = QString::fromLatin1(coluna);
        const QString onde = ondeVelho(c, cascata_.Codigo, antes_.Codigo, tabela == ajuste);
        if (onde.isEmpty() || !tem(tabela)) continue;
        ExecutaSql(QStringLiteral("update ") + tabela + QStringLiteral(" set ") + c + u'=' + novo +
                       QStringLiteral(" where ") + onde +
                       (daEmpresaDe ? QStringLiteral(" and ") + QLatin1String(daEmpresaDe) + u'=' + EntreAspas(empresa)
                                    : QString()),
                   rede());
      }
    }
    MostraAlerta(QString());
  }

  // Description: the detailed text follows only where it still is the old one.
  if (!cascata_.Descricao.isEmpty()) {
    const QString velha = EntreAspas(cascata_.Descricao), nova = EntreAspas(descricaoGravada_);
    const QString doCodigo = QStringLiteral(" and Codigo=") + EntreAspas(codigoLinha);
    const struct {
      const char* Progresso;
      const char* Tabela;
      bool Detalhada;
    } passos[] = {
        {"[ 1 / 6 ] Alterando Descrição das Vendas.", "vendadet", true},
        {"[ 2 / 6 ] Alterando Descrição das O.S.", "osdet", true},
        {"[ 3 / 6 ] Alterando Descrição das Vendas Histórico.", "dethst", true},
        {"[ 4 / 6 ] Alterando Descrição das O.S.", "osdethst", true},
        {"[ 5 / 6 ] Alterando Descrição da Matéria Prima.", "matprima", false},
        {"[ 6 / 6 ] Alterando Descrição de Produtos Produção.", "produtos", false},
    };
    for (const auto& p : passos) {
      MostraAlerta(QString::fromUtf8(p.Progresso) + QStringLiteral(" Aguarde um Instante !!!"));
      const QString tabela = QString::fromLatin1(p.Tabela);
      if (!tem(tabela)) continue;
      const QString doItem = daEmpresaDaCopia(tabela, empresa) + doCodigo;
      if (p.Detalhada)
        ExecutaSql(QStringLiteral("update ") + tabela + QStringLiteral(" set Detalhada=") + nova +
                       QStringLiteral(" where Detalhada=") + velha + QStringLiteral(" and Descricao=") + velha + doItem,
                   rede());
      ExecutaSql(QStringLiteral("update ") + tabela + QStringLiteral(" set Descricao=") + nova +
                     QStringLiteral(" where Descricao=") + velha + doItem,
                 rede());
    }
    MostraAlerta(QString());
  }

  // The group: the same code in every company the user sees.
  const QStringList visiveis = servicos_.EmpresasVisiveis ? servicos_.EmpresasVisiveis() : QStringList();
  if (visiveis.size() > 1) {
    const QString agora = DataHoraSql(AgoraServidor(rede()).DataHoraTexto);
    QStringList lista;
    for (const QString& e : visiveis) lista << EntreAspas(e);
    const QString todas = QStringLiteral(" and empresa in (") + lista.join(u',') + u')';
    const auto sincroniza = [&](const QString& Coluna, const QString& Valor, const QString& Alerta) {
      if (!Alerta.isEmpty()) MostraAlerta(Alerta);
      ExecutaSql(QStringLiteral("update estoque set ") + Coluna + u'=' + Valor +
                     QStringLiteral(",atualizadodatahora=") + agora + QStringLiteral(" where codigo=") +
                     EntreAspas(codigo) + todas,
                 rede());
    };
    const auto atual = [this](const char* c) { return campo(c); };
    if (Config.SincronizarPeso && atual("PESO") != antes_.Peso && Estoque.FieldByName("PESO")->AsFloat() != 0)
      sincroniza(QStringLiteral("peso"), NumeroSql(Estoque.FieldByName("PESO")->AsFloat()), QString());
    if (Config.SincronizarTipo && atual("tipoproduto") != antes_.Tipo)
      sincroniza(QStringLiteral("tipoproduto"), EntreAspas(atual("tipoproduto")), QString());
    if (Config.SincronizarUnidade && atual("unidade") != antes_.Unidade) {
      // A product of the code that its company's documents already moved (its
      // own lines, or another company's lines taking its stock) keeps its unit,
      // as its own register keeps it: those lines count in the unit they were
      // moved in. Its lines are read under lock, so one another workstation
      // posts meanwhile is seen or waits for this save.
      ParametrosSql par{{QStringLiteral("codigo"), codigo}, {QStringLiteral("unidade"), atual("unidade")}};
      const auto marcadores = [&par](const QStringList& Empresas, const QString& Prefixo) {
        QStringList nomes;
        for (const QString& e : Empresas) {
          nomes << u':' + Prefixo + QString::number(nomes.size());
          par.append({nomes.last().mid(1), e});
        }
        return nomes.join(u',');
      };
      const QString grupo = marcadores(visiveis, QStringLiteral("g"));
      TZQuery m(rede());
      AbreConsultaParametros(
          &m, rede(),
          QStringLiteral("select distinct e.empresa,coalesce(e.unidade,'')<>:unidade from estoque e join vendadet v on "
                         "v.codigo=e.codigo and (v.empresa=e.empresa or v.empresabaixa=e.empresa) where "
                         "e.codigo=:codigo and e.empresa in (") +
              grupo + QStringLiteral(") lock in share mode"),
          par);
      QStringList movidas, mantidas;
      for (m.First(); m.Active() && !m.Eof(); m.Next()) {
        movidas << m.Fields(0)->AsString();
        if (m.Fields(1)->AsInteger() != 0) mantidas << m.Fields(0)->AsString().trimmed();
      }
      const QString fora = movidas.isEmpty() ? QString()
                                             : QStringLiteral(" and empresa not in (") +
                                                   marcadores(movidas, QStringLiteral("m")) + u')';
      ExecutaSqlLancamento(QStringLiteral("update estoque set unidade=:unidade,atualizadodatahora=") + agora +
                               QStringLiteral(" where codigo=:codigo and empresa in (") + grupo + u')' + fora,
                           par, rede());
      if (!mantidas.isEmpty()) {
        mantidas.sort();
        const QString aviso = sessao_.Apelido() + QStringLiteral(", a unidade não foi alterada nas empresas [") +
                              mantidas.join(QStringLiteral(", ")) +
                              QStringLiteral(
                                  "] pois ja foram feitos lançamentos desse ítem na movimentação de "
                                  "estoque !!!");
        AposLancamento(
            [aviso] { MostraMensagem(aviso, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0); });
      }
    }
    if (Config.SincronizarDetalhada && atual("DETALHADA") != antes_.Detalhada)
      sincroniza(QStringLiteral("detalhada"), EntreAspas(atual("DETALHADA")), QString());
    if (Config.SincronizarLocalizacao && atual("localizacao") != antes_.Localizacao)
      sincroniza(QStringLiteral("localizacao"), EntreAspas(atual("localizacao")), QString());
    // The group follows the sub-group's setting and the sub-group the group's:
    // shops set them up that way round.
    if (Config.SincronizarSubgrupo && atual("grupo") != antes_.Grupo && !atual("grupo").isEmpty())
      sincroniza(QStringLiteral("Grupo"), EntreAspas(atual("grupo")), QStringLiteral("Sincronizando Grupo"));
    if (Config.SincronizarFornecedor && atual("fornecedor") != antes_.Fornecedor && !atual("fornecedor").isEmpty())
      sincroniza(QStringLiteral("fornecedor"), EntreAspas(atual("fornecedor")),
                 QStringLiteral("Sincronizando Fornecedor"));
    if (Config.SincronizarGrupo && atual("subgrupo") != antes_.Subgrupo && !atual("subgrupo").isEmpty())
      sincroniza(QStringLiteral("SubGrupo"), EntreAspas(atual("subgrupo")), QStringLiteral("Sincronizando Sub Grupo"));
    if (Config.SincronizarNcm && atual("ncm") != antes_.Ncm && !atual("ncm").isEmpty())
      sincroniza(QStringLiteral("ncm"), EntreAspas(atual("ncm")), QStringLiteral("Sincronizando NCM"));

    // The group's prices and tax codes the user chose before the posting began.
    for (const QString& atribuicao : respostasGrupo_)
      for (const QString& outra : visiveis) {
        if (outra == empresa) continue;
        ExecutaSql(QStringLiteral("update estoque set ") + atribuicao + QStringLiteral(",atualizadodatahora=") +
                       agora + QStringLiteral(" where codigo=") + EntreAspas(codigo) + QStringLiteral(" and empresa=") +
                       EntreAspas(outra),
                   rede());
      }
    MostraAlerta(QString());
  }

  // Unit.
  const QString unidade = campo("unidade");
  if (!antes_.Unidade.isEmpty() && antes_.Unidade != unidade) {
    const std::pair<const char*, QString> passos[] = {
        {"[ 1 / 8 ] Alterando Unidade das Vendas.", QStringLiteral("vendadet")},
        {"[ 2 / 8 ] Alterando Unidade de O.S.", QStringLiteral("osdet")},
        {"[ 3 / 8 ] Alterando Unidade em Histórico das Vendas.", QStringLiteral("dethst")},
        {"[ 4 / 8 ] Alterando Unidade em Histórico das O.S.", QStringLiteral("osdethst")},
        {"[ 5 / 8 ] Alterando Matéria Prima.", QStringLiteral("matprima")},
        {"[ 6 / 8 ] Alterando Produtos a Produzir.", QStringLiteral("produtos")},
        {"[ 7 / 8 ] Alterando Produtos Histórico.", QStringLiteral("prodthst")},
        {"[ 8 / 8 ] Alterando Ajuste de Estoque.", ajuste},
    };
    for (const auto& [progresso, tabela] : passos) {
      MostraAlerta(QString::fromUtf8(progresso) + QStringLiteral(" Aguarde um Instante !!!"));
      const bool propria = tabela == ajuste;
      const QString daUnidade = ondeVelho(QStringLiteral("unidade"), cascata_.Unidade, antes_.Unidade, propria);
      if (daUnidade.isEmpty() || !tem(tabela)) continue;
      ExecutaSql(QStringLiteral("update ") + tabela + QStringLiteral(" set unidade=") + EntreAspas(unidade) +
                     QStringLiteral(" where ") + daUnidade + QStringLiteral(" and ") +
                     ondeVelho(QStringLiteral("codigo"), codigoLinha, antes_.Codigo, propria) + daEmpresa,
                 rede());
    }
    MostraAlerta(QString());
  }
}

QStringList TEstoqueArquivos::PerguntaGrupo() {
  QStringList respostas;
  const QStringList visiveis = servicos_.EmpresasVisiveis ? servicos_.EmpresasVisiveis() : QStringList();
  if (visiveis.size() <= 1) return respostas;
  const auto atual = [this](const char* c) { return campo(c); };
  const auto numero = [this](const char* c) {
    return NumeroSql(Estoque.FieldByName(QString::fromLatin1(c))->AsFloat());
  };
  const bool precos = !Config.NaoSincronizarPreco;
  const struct {
    bool Mudou;
    const char* Pergunta;
    bool ComNome;
    QString Atribuicao;
  } perguntas[] = {
      {precos && Mudou.Custo, ", deseja alterar o preço de custo em todas as empresas do grupo ??", true,
       QStringLiteral("precocusto=") + numero("PRECOCUSTO")},
      {Mudou.Tributaria, ", deseja alterar o situação tributária em todas as empresas do grupo ??", true,
       QStringLiteral("tributaria=") + EntreAspas(atual("tributaria"))},
      {Mudou.TributariaConsumidor,
       ", deseja alterar o situação tributária consumidor em todas as empresas do grupo ??", true,
       QStringLiteral("tributariaconsumidor=") + EntreAspas(atual("tributariaconsumidor"))},
      {precos && Mudou.Compra, ", deseja alterar o preço de compra em todas as empresas do grupo ??", true,
       QStringLiteral("PrecoCompra=") + numero("PRECOCOMPRA")},
      {precos && Mudou.Promocao, ", deseja alterar o preço de promoção em todas as empresas do grupo ??", true,
       QStringLiteral("PrecoPromocao=") + numero("PRECOPROMOCAO")},
      {precos && Mudou.Revenda, ", deseja alterar o preço de revenda em todas as empresas do grupo ??", true,
       QStringLiteral("PrecoRevenda=") + numero("PRECOREVENDA") + QStringLiteral(",MargemLucroRevenda=") +
           numero("MARGEMLUCROREVENDA")},
      {precos && Mudou.Minimo, ", deseja alterar o preço de mínimo em todas as empresas do grupo ??", true,
       QStringLiteral("PrecoMinimo=") + numero("PRECOMINIMO")},
      {precos && Mudou.PromocaoRevenda,
       ", deseja alterar o preço de promoção de revenda em todas as empresas do grupo ??", true,
       QStringLiteral("PrecoPromocaoRevenda=") + numero("PRECOPROMOCAOREVENDA")},
      {precos && Mudou.CustoMedio, ", deseja alterar o custo médio em todas as empresas do grupo ??", true,
       QStringLiteral("CustoMedio=") + numero("CUSTOMEDIO")},
      {precos && Mudou.Venda, "Deseja alterar o preço de venda em todas as empresas do grupo ??", false,
       QStringLiteral("PrecoVenda=") + numero("PRECOVENDA") + QStringLiteral(",MargemLucro=") +
           numero("MARGEMLUCRO")},
  };
  for (const auto& q : perguntas) {
    if (!q.Mudou) continue;
    const QString texto = (q.ComNome ? sessao_.Apelido() : QString()) + QString::fromUtf8(q.Pergunta);
    if (MostraMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM")
      respostas << q.Atribuicao;
  }
  return respostas;
}

void TEstoqueArquivos::DepoisDeGravar() {
  status(0, QStringLiteral("Gravado"));
  ResetarVariaveis();
  antes_ = {};
  empresaGravada_.clear();
  codigoGravado_.clear();
  descricaoGravada_.clear();
  cascata_ = {};
  respostasGrupo_.clear();
  if (tela_) {
    try {
      const int total = tela_->MudaContagem(0);
      tela_->EscreveTitulo(QStringLiteral("Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  ") +
                           QString::number(total) +
                           (Estoque.SQL.Text().contains(QStringLiteral("limit"), Qt::CaseInsensitive)
                                ? QStringLiteral(" Registro(s) Mostrado últimos 100 - Use Filtro")
                                : QStringLiteral(" Itens")));
    } catch (...) {
    }
    tela_->Foca(QStringLiteral("DbgEstoque"));
  }
}
