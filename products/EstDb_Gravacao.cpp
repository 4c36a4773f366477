// The save, edit and delete rules of the product record.
#include <cmath>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvSysUtils.h"
#include "products/EstBarras.h"
#include "products/EstDb.h"
#include "products/AutorDaSessao.h"

namespace {


using kvtextos::kAtencao;
const QString kResponda = QStringLiteral("Responda-me");

bool existe(TZConnection* Rede, const QString& Sql) { return !PegaValorSql(Sql, Rede).isEmpty(); }

// Where another product holds a barcode, as the refusals tell it; empty when free.
QString textoBarrasEmUso(const BarrasEmUso& Uso) {
  if (!Uso) return QString();
  const QString onde = Uso.Lugar == LugarBarras::Grade        ? QStringLiteral(" na grade do produto [")
                       : Uso.Lugar == LugarBarras::Unidade    ? QStringLiteral(" na Unidade Relacionada do produto [")
                       : Uso.Lugar == LugarBarras::Referencia ? QStringLiteral(" na referência do produto [")
                                                              : QStringLiteral(" para o produto [");
  return QStringLiteral(", código de fornecedor já existe") + onde + Uso.Empresa + u' ' + Uso.Codigo +
         QStringLiteral("] verifique !!!");
}

// Another product holding the barcode (as its code or barcode in the company,
// in any product's grid, in a related unit of the company, as any product's
// reference): the refusal's text, empty when the barcode is free. Trava reads the
// rows under lock, for the check made again inside the save's posting.
QString barrasDeOutroProduto(TZConnection* Rede, const QString& Barras, const QString& Empresa, const QString& Recno,
                             bool Trava) {
  const BarrasEmUso uso =
      ProcuraBarras(Rede, Barras, Empresa, {LugarBarras::Fornecedor, Recno.isEmpty() ? 0 : Recno.toLongLong()},
                    {LugarBarras::Codigo, LugarBarras::Fornecedor, LugarBarras::Grade, LugarBarras::Unidade,
                     LugarBarras::Referencia},
                    Trava);
  return textoBarrasEmUso(uso);
}

// Moved to another company, the product takes the barcodes of its related units,
// grid cells and references along: each is read in the new company under lock
// (before the product's row names it), so one a product of that company already
// holds refuses the save, where the till would find two products by it. A
// reference meets the products of every company when it is stored; the units
// and cells only of its product's company.
QString barrasLevadasParaEmpresa(TZConnection* Rede, const QString& Empresa, qint64 Recno) {
  const QList<LugarBarras> daEmpresa{LugarBarras::Codigo, LugarBarras::Fornecedor, LugarBarras::Unidade,
                                     LugarBarras::Grade};
  const struct {
    LugarBarras Lugar;
    const char* Sql;
    const char* Onde;
    QList<LugarBarras> Ordem;
  } lugares[] = {
      {LugarBarras::Unidade,
       "select recno,codigofornecedor,unidade from estoqueunidade where id_estoque=:r and codigofornecedor<>'' "
       "order by recno for update",
       "da unidade relacionada", daEmpresa},
      {LugarBarras::Grade,
       "select recno,codigofornecedor,'' from grade where id_estoque=:r and codigofornecedor<>'' order by recno "
       "for update",
       "da grade", daEmpresa},
      {LugarBarras::Referencia,
       "select recno,codigobarra,'' from estoquereferencia where id_estoque=:r and codigobarra<>'' order by recno "
       "for update",
       "da referência", {LugarBarras::Unidade, LugarBarras::Grade}},
  };
  for (const auto& l : lugares) {
    TZQuery q(Rede);
    AbreConsultaParametros(&q, Rede, QString::fromLatin1(l.Sql), {{QStringLiteral("r"), Recno}});
    for (q.First(); !q.Eof(); q.Next()) {
      const QString barras = q.Fields(1)->AsString().trimmed();
      const BarrasEmUso uso = ProcuraBarras(Rede, barras, Empresa, {l.Lugar, q.Fields(0)->AsLargeInt()}, l.Ordem, true);
      if (uso) {
        const QString unidade = q.Fields(2)->AsString().trimmed();
        return QStringLiteral("o código de barras [") + barras + QStringLiteral("] ") + QString::fromUtf8(l.Onde) +
               (unidade.isEmpty() ? QString() : QStringLiteral(" [") + unidade + u']') +
               QStringLiteral(" não pode ir para a empresa [") + Empresa + u']' + textoBarrasEmUso(uso);
      }
    }
  }
  return QString();
}

// The codes of the fiscal tables a product names, with the statement finding
// one (the tax situations are found by the tax rules instead) and the refusal.
struct CodigoFiscal {
  const char *Campo, *Sql, *Mensagem, *Foco;
};
const CodigoFiscal kCodigosFiscais[] = {
    {"cest", "select cest from tabcest where cest=", ", código CEST não encontrado !!!", "DbCodigoCest"},
    {"codigoanp", "select codigo from pisanp where codigo=", ", código ANP não encontrado !!!", "DbCodigoAnp"},
    {"tributaria", nullptr, ", situação tributaria não cadastrada !!!", "DbCodigoTributario"},
    {"tributariaconsumidor", nullptr, ", situação tributaria consumidor não cadastrada !!!",
     "DbCodigoTributarioConsumidor"},
    {"pisgeneroitem", "select codigo from generoitem where codigo=", ", gênero do ítem não cadastrado !!!",
     "DbGeneroItem"},
    {"codigoservico", "select codigo from pisservico where codigo=", ", código de serviço não cadastrado !!!",
     "DbCodigoServico"},
};

}  // namespace

// ---- Edit

void TEstoqueArquivos::EstoqueBeforeEdit(TDataSet*) {
  if (!liberado(QStringLiteral("BtAlterar")))
    recusa(QStringLiteral(" você não tem direito a alterar esse arquivo !!!"));
  const QString codigo = antes_.Codigo, descricao = antes_.Descricao;
  antes_ = {};
  antes_.Codigo = codigo;
  antes_.Descricao = descricao;
  if (tela_ && !tela_->EdicaoDaTela() && liberado(QStringLiteral("BtFiltro")) &&
      MostraMensagem(sessao_.Apelido() + QStringLiteral(", deseja realmente alterar este arquivo ?"), kResponda,
                     QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM")
    Abort();
  antes_.Tipo = campo("tipoproduto");
  antes_.Peso = campo("PESO");
  antes_.Localizacao = campo("localizacao");
  antes_.Detalhada = campo("DETALHADA");
  antes_.Fornecedor = campo("fornecedor");
  antes_.Grupo = campo("grupo");
  antes_.Subgrupo = campo("subgrupo");
  antes_.Ncm = campo("ncm");
  antes_.Unidade = campo("unidade");
  if (!campo("codigo").isEmpty()) antes_.Codigo = campo("codigo");
  if (!campo("descricao").isEmpty()) antes_.Descricao = campo("descricao");
}

// ---- Save

void TEstoqueArquivos::validaGravacao(bool Inserindo) {
  auto f = [this](const char* Nome) { return Estoque.FieldByName(QString::fromLatin1(Nome)); };
  auto num = [&](const char* Nome) { return f(Nome)->AsFloat(); };
  auto txt = [&](const char* Nome) { return f(Nome)->AsString().trimmed(); };
  auto naGrade = [this](const char* Coluna, const QString& Texto) {
    selecionaColuna(QString::fromLatin1(Coluna));
    recusa(Texto);
  };
  auto naPagina = [this](const QString& Pagina, const QString& Texto, const QString& Foco) {
    mostraPagina(Pagina);
    recusa(Texto, Foco);
  };
  const QString complemento = QStringLiteral("PgComplemento"), fiscal = QStringLiteral("PgFiscal");
  const QString empresa = txt("empresa");
  const QString recno = campo("recno");

  // 1. CEST offered from the NCM relation table.
  const QString ncm = txt("ncm");
  if (!ncm.isEmpty() && txt("cest").isEmpty()) {
    TZQuery q(rede());
    if (AbreConsulta(&q, rede(),
                     QStringLiteral("select cest from tabcest where ncm like ") + EntreAspas(u'%' + ncm + u'%'))) {
      if (q.IsEmpty()) {
        // The relation table came with dotted codes: they lose their dots once.
        if (existe(rede(), QStringLiteral("select cest from tabcest where ncm like '%.%' limit 1")))
          ExecutaSqlSemReplicacao(QStringLiteral("update tabcest set ncm=replace(ncm,'.','')"), rede());
      } else {
        const QString cest = q.FieldByName(QStringLiteral("cest"))->AsString();
        if (MostraMensagem(sessao_.Apelido() +
                               QStringLiteral(", o campo CEST está vazio, deseja utilizar o que foi encontrado na "
                                              "tabela de relacionamento[") +
                               cest + QStringLiteral("]?"),
                           kResponda, QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM")
          f("cest")->SetAsString(cest);
      }
    }
  }
  // 2. Quotes.
  const struct {
    const char* Campo;
    const char* Proibidos;
  } aspas[] = {{"descricao", "'"}, {"DETALHADA", "'"}, {"codigo", "'\""}, {"codigofornecedor", "'\""}};
  for (const auto& a : aspas) {
    if (!VerificaCaracteresProibidos(sessao_.Apelido(), f(a.Campo)->AsString(), QString::fromLatin1(a.Proibidos)))
      continue;
    if (QLatin1String(a.Campo) == QLatin1String("DETALHADA"))
      naPagina(complemento, QStringLiteral(", não é permitido usar aspas !!!"), QStringLiteral("DbDetalhada"));
    naGrade(a.Campo, QStringLiteral(", não é permitido usar aspas !!!"));
  }
  // 3. Active by default.
  if (txt("ativo").isEmpty()) f("ativo")->SetAsString(QStringLiteral("S"));
  // 4. Company.
  if (empresa.isEmpty()) naGrade("empresa", QStringLiteral(", empresa não pode ficar em branco !!!"));
  if (tela_) {
    const QStringList empresas = tela_->EmpresasListadas();
    if (!empresas.contains(empresa))
      naGrade("empresa",
              QStringLiteral(", Empresa [") + empresa + QStringLiteral("] não cadastrado na tabela de empresas !!!"));
    const QString baixa = txt("empresabaixa");
    if (tela_->EmpresaBaixaVisivel() && !baixa.isEmpty() && !empresas.contains(baixa))
      naGrade("empresa", QStringLiteral(", Empresa para Baixa de Produtos [") + baixa +
                             QStringLiteral("] não Cadastrado na Tabela de Empresas !!!"));
  }
  // 5. Minimum stock.
  if (num("minimo") < 0) naGrade("minimo", QStringLiteral(", valor negativo não é permitido !!!"));
  // 6. Lowest price.
  const double menor = num("PRECOMINIMO");
  if (menor > 0) {
    const std::pair<const char*, QString> precos[] = {{"PRECOVENDA", NomePrecoVenda},
                                                      {"PRECOPROMOCAO", NomePrecoPromocao},
                                                      {"PRECOREVENDA", NomePrecoRevenda},
                                                      {"PRECOPROMOCAOREVENDA", NomePrecoPromocaoRevenda}};
    for (const auto& [coluna, nome] : precos) {
      const double preco = num(coluna);
      if (preco > 0 && preco < menor)
        naPagina(complemento,
                 QStringLiteral(", preço de ") + nome + QStringLiteral(" não pode ser menor que o menor preço !!!"),
                 QStringLiteral("PrecoMinimo"));
    }
  }
  // 7. Codes of the fiscal tables.
  for (const CodigoFiscal& c : kCodigosFiscais) {
    const QString valor = txt(c.Campo);
    if (valor.isEmpty()) continue;
    bool falta;
    if (c.Sql) {
      falta = !existe(rede(), QString::fromLatin1(c.Sql) + EntreAspas(valor) + QStringLiteral(" limit 1"));
    } else {
      if (!servicos_.DescricaoTributo) continue;
      falta = servicos_.DescricaoTributo(empresa, valor).mid(1, 1) == u"-";
    }
    if (falta)
      naPagina(QLatin1String(c.Campo) == QLatin1String("tributariaconsumidor") ? QStringLiteral("PgNfce") : fiscal,
               QString::fromUtf8(c.Mensagem), QString::fromLatin1(c.Foco));
  }
  // 8 and 9. Purchase and sale prices.
  // The refusal names the price as the screen captions it ("R$ Venda").
  if (num("PRECOCOMPRA") < 0)
    naPagina(complemento,
             QStringLiteral(", o campo [") + f("PRECOCOMPRA")->DisplayLabel() +
                 QStringLiteral("]: valor negativo não é permitido !!!"),
             QStringLiteral("PrecoCompra"));
  if (num("PRECOVENDA") <= 0 && txt("tipoproduto") == u"Produto" &&
      QString(ModuloEmExecucao()) != u"KELVOR HALVANI TOVARIN")
    naPagina(complemento,
             QStringLiteral(", o campo [") + f("PRECOVENDA")->DisplayLabel() +
                 QStringLiteral("]: valor menor ou igual a zero não é permitido !!!"),
             QStringLiteral("PrecoVenda"));
  // 10. Flags.
  const QString pesavel = txt("pesavel");
  if (!pesavel.isEmpty() && pesavel != u"S" && pesavel != u"N")
    naGrade("pesavel", QStringLiteral(", pesável só pode ser (S) Sim ou (N) Não !!!"));
  if (txt("ativo") != u"S" && txt("ativo") != u"N")
    naGrade("ativo", QStringLiteral(", ativo só pode ser (S) Sim ou (N) Não !!!"));
  // 11. Cost from the purchase price.
  if (num("PRECOCUSTO") == 0) f("PRECOCUSTO")->SetAsString(f("PRECOCOMPRA")->AsString());
  // 12. Kitchen printers.
  if (tela_ && tela_->PaginaAtual() == u"PgBrisvel" && !txt("impressoragourmet").isEmpty() &&
      txt("impressoragourmet") == txt("impressoragourmetrede"))
    naPagina(QStringLiteral("PgBrisvel"), QStringLiteral(", impressoras não podem ser iguais !!!"),
             QStringLiteral("DbImpressoraRede"));
  // 13. Kind.
  if (txt("tipoproduto").isEmpty())
    naPagina(complemento, QStringLiteral(", tipo de produto não pode ficar em branco !!!"), QStringLiteral("CbTipo"));
  // 14. Mandatory fields by setting.
  const QString configure = QStringLiteral(
      " não pode ficar em branco, você pode definir na configuração se este campo deve ser obrigatório !!!");
  if (EstoqueGrupoObrigatorio && txt("grupo").isEmpty())
    naPagina(complemento, QStringLiteral(", grupo") + configure, QStringLiteral("DbGrupo"));
  if (EstoqueSubGrupoObrigatorio && txt("subgrupo").isEmpty())
    naPagina(complemento, QStringLiteral(", sub-grupo") + configure, QStringLiteral("DbSubGrupo"));
  if (Config.NcmObrigatorio && ncm.isEmpty())
    naPagina(fiscal, QStringLiteral(", NCM") + configure, QStringLiteral("DbNcm"));
  const QString tipo = txt("tipoproduto");
  if (!ncm.isEmpty() && ncm.length() != 8 && tipo != u"Serviço" && tipo != u"Locação")
    naPagina(fiscal, QStringLiteral(", NCM para este registro está fora do padrão que é de 8 dígitos!"),
             QStringLiteral("DbNcm"));
  const QString definir = QStringLiteral(", você pode definir na configuração se este campo deve ser obrigatório !!!");
  if (Config.CstObrigatorio && txt("tributaria").isEmpty())
    naPagina(fiscal, QStringLiteral(", Cód Tributário não pode ficar em branco") + definir,
             QStringLiteral("DbCodigoTributario"));
  if (Config.PisCofinsObrigatorio && (txt("piscst").isEmpty() || txt("cofcst").isEmpty()))
    naPagina(fiscal, QStringLiteral(", CST do pis ou do Cofins está em branco") + definir,
             txt("piscst").isEmpty() ? QStringLiteral("DbPisCst") : QStringLiteral("DbCofCst"));
  if (Config.CfopSaidaObrigatorio && txt("natureza").isEmpty())
    naPagina(fiscal, QStringLiteral(", CFOP saída está em branco") + definir, QStringLiteral("DbCodigoNatureza"));
  if (Config.CfopEntradaObrigatorio && txt("naturezaentrada").isEmpty())
    naPagina(fiscal, QStringLiteral(", CFOP Entrada está em branco") + definir, QStringLiteral("DbCfopEntrada"));
  // 15. Balance.
  if (f("SALDO")->IsNull()) f("SALDO")->SetAsFloat(0);
  // 16. Barcode clashes, then the basics of the record: a barcode does not make
  // up for a missing description, code or unit.
  const QString barras = txt("codigofornecedor");
  const QString codigo = txt("codigo");
  const QString outroRecno = recno.isEmpty() ? QString() : QStringLiteral(" and recno<>") + EntreAspas(recno);
  const QString daEmpresa = QStringLiteral(" and empresa=") + EntreAspas(empresa);
  if (!barras.isEmpty()) {
    const QString outro = barrasDeOutroProduto(rede(), barras, empresa, recno, false);
    if (!outro.isEmpty()) recusa(outro);
  }
  if (txt("descricao").isEmpty()) naGrade("descricao", QStringLiteral(", descricão do produto em branco !!!"));
  if (codigo.isEmpty()) naGrade("codigo", QStringLiteral(", código do produto em branco !!!"));
  if (txt("unidade").isEmpty())
    naPagina(complemento, QStringLiteral(", unidade não pode ficar em branco !!!"), QStringLiteral("DbUnidade"));
  if (!Inserindo &&
      PegaValorSql(QStringLiteral("select unidade from estoque where recno=") + EntreAspas(recno), rede())
              .trimmed()
              .compare(txt("unidade"), Qt::CaseInsensitive) != 0 &&
      (existe(rede(), QStringLiteral("select recno from vendadet where empresa=") + EntreAspas(empresa) +
              QStringLiteral(" and codigo=") + EntreAspas(codigo) + QStringLiteral(" limit 1")) ||
       // So with another company's document line taking this company's stock.
       existe(rede(), QStringLiteral("select recno from vendadet where empresabaixa=") + EntreAspas(empresa) +
              QStringLiteral(" and codigo=") + EntreAspas(codigo) + QStringLiteral(" limit 1"))))
    recusa(QStringLiteral(", unidade não pode ser diferente da cadastrada originalmente pois ja foram feitos "
                          "lançamentos desse ítem na movimentação de estoque !!!"),
           QStringLiteral("DbUnidade"));
  // 17. Code unique in its company.
  if (existe(rede(), QStringLiteral("select recno from estoque where codigo=") + EntreAspas(codigo) + daEmpresa + outroRecno +
             QStringLiteral(" limit 1")))
    naGrade("codigo", QStringLiteral(", código do produto já existe !!!"));
  // 18. Numerically equal codes.
  bool ok = false;
  const qint64 numero = codigo.toLongLong(&ok);
  if (ok && numero > 0) {
    const QString achado =
        PegaValorSql(QStringLiteral("select concat(codigo,';',recno) from estoque where codigo not regexp "
                                    "'[A-Z]' and codigo not regexp '[.,!@#$%^&*-]' and cast(codigo as unsigned)>0 and "
                                    "cast(codigo as unsigned)=") +
                         QString::number(numero) + daEmpresa + outroRecno + QStringLiteral(" order by recno limit 1"),
                     rede());
    if (!achado.isEmpty()) {
      const QString outro = achado.section(u';', 1);
      // The stored code tells a similar one ("00012" for "12") from an equal one.
      const QString texto =
          achado.section(u';', 0, 0).compare(codigo, Qt::CaseInsensitive) != 0
              ? QStringLiteral(", já existe um código similar no registro [") + outro + QStringLiteral("] !!!")
              : QStringLiteral(", já existe um código igual no registro [") + outro + QStringLiteral("] !!!");
      GravaLog(AutorDaSessao(sessao_), QStringLiteral("Cadastro de Estoque"), sessao_.Apelido() + texto);
      naGrade("codigo", texto);
    }
  }
  // 19. A kit with this code.
  if (existe(rede(), QStringLiteral("select recno from kit where empresa=") + EntreAspas(empresa) +
             QStringLiteral(" and kitcodigo=") + EntreAspas(codigo) + QStringLiteral(" limit 1")))
    naGrade("codigo", QStringLiteral(", já existe um kit com esse código operação abortada !!!"));
  // 20. When.
  f("atualizadodatahora")->SetAsString(AgoraServidor(rede()).DataHoraTexto);
  // 21. Width of the company's codes.
  if (Inserindo && largura_ > 0 && codigo.length() != largura_ &&
      MostraMensagem(sessao_.Apelido() +
                         QStringLiteral(", você está usando um tamanho de código diferente do padrão utilizado no seu "
                                        "cadastro que é de [ ") +
                         QString::number(largura_) +
                         QStringLiteral(" ] isso poderá lhe causar transtornos no futuro, o ideal é que os códigos "
                                        "tenham o mesmo tamanho, porém gostaria de usar o tamanho fora do seu "
                                        "padrão ?"),
                     kResponda, QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM") {
    selecionaColuna(QStringLiteral("codigo"));
    if (tela_) tela_->Foca(QStringLiteral("DbgEstoque"));
    Abort();
  }
}

void TEstoqueArquivos::EstoqueBeforePost(TDataSet*) {
  const bool inserindo = Estoque.State() == dsInsert;
  validaGravacao(inserindo);
  // 22. What is written, for the propagation.
  empresaGravada_ = campo("empresa").trimmed();
  codigoGravado_ = campo("codigo").trimmed();
  descricaoGravada_ = campo("descricao");
  QString recno = campo("recno");
  bool contado = false;
  // The company a new product gets, or an edit moves it to, was checked on the
  // list the screen read.
  const bool novaEmpresa =
      inserindo || Estoque.FieldByName(QStringLiteral("empresa"))->OldValue().toString().trimmed() != empresaGravada_;
  // Asked before the posting, so no answer is awaited while it holds its locks.
  respostasGrupo_ = PerguntaGrupo();
  try {
    // The raw-material cost, the row, its propagation and the store mark are one
    // posting: a failure leaves every table as it was and the record in edit.
    ExecutaLancamento([&] {
      // That company as the group's register holds it now, read first under a
      // shared lock (a rename takes the company's row before its products): one
      // another workstation renamed (its products taking the new name) or
      // deleted since would be left with a product under a name no company
      // bears, which no till of the group sells.
      if (novaEmpresa && !EmpresaDoGrupoNoLancamento(rede(), empresaGravada_))
        throw EDatabaseError(QStringLiteral("a empresa [") + empresaGravada_ +
                             QStringLiteral("] foi alterada ou excluída em outra estação, escolha a empresa do "
                                            "produto novamente !!!"));
      if (inserindo && servicos_.AtualizaCustoKitPrima)
        servicos_.AtualizaCustoKitPrima(empresaGravada_, codigoGravado_, Estoque.FieldByName("PRECOCUSTO")->AsFloat());
      // The code was found free before the posting; another workstation may
      // have stored it since (two clerks taking the same suggested code): the
      // company's rows of that code are read again under lock, so the second
      // one waits for the first and is refused instead of storing the code twice.
      if (inserindo || antes_.Codigo != codigoGravado_) {
        TZQuery mesmo(rede());
        AbreConsultaParametros(&mesmo, rede(),
                               QStringLiteral("select recno from estoque where empresa=:e and codigo=:c and "
                                              "recno<>:r limit 1 for update"),
                               {{QStringLiteral("e"), empresaGravada_},
                                {QStringLiteral("c"), codigoGravado_},
                                {QStringLiteral("r"), inserindo ? qint64(0) : recno.toLongLong()}});
        if (!mesmo.IsEmpty())
          throw EDatabaseError(QStringLiteral("o código do produto [") + codigoGravado_ +
                               QStringLiteral("] foi gravado em outra estação, código do produto já existe !!!"));
        // So with a code of the same number ("012" beside "12") and a kit of the
        // code: each of their keys read under lock, so the one stored since the
        // checks before the posting refuses this one.
        const QString outro = CodigoDeOutroProduto(rede(), empresaGravada_, codigoGravado_,
                                                       inserindo ? qint64(0) : recno.toLongLong());
        if (!outro.isEmpty())
          throw EDatabaseError(QStringLiteral("o código do produto [") + codigoGravado_ +
                               QStringLiteral("] foi gravado em outra estação") + outro);
      }
      // The fiscal codes the checks found, as their tables hold them now under
      // a shared lock: another workstation may have deleted one since.
      for (const CodigoFiscal& c : kCodigosFiscais) {
        const QString valor = campo(c.Campo).trimmed();
        if (valor.isEmpty()) continue;
        if (!c.Sql) {
          if (servicos_.TributoNoLancamento && !servicos_.TributoNoLancamento(rede(), valor))
            throw EDatabaseError(QStringLiteral("[") + valor + QStringLiteral("] foi excluído em outra estação") +
                                 QString::fromUtf8(c.Mensagem));
          continue;
        }
        TZQuery achado(rede());
        AbreConsultaParametros(&achado, rede(),
                               QString::fromLatin1(c.Sql) + QStringLiteral(":v limit 1 lock in share mode"),
                               {{QStringLiteral("v"), valor}});
        if (achado.IsEmpty())
          throw EDatabaseError(QStringLiteral("[") + valor + QStringLiteral("] foi excluído em outra estação") +
                               QString::fromUtf8(c.Mensagem));
      }
      // So with the barcode: the clashes read again under lock, so a product
      // another workstation stored with it since the check waits for or refuses
      // this one, and the till never finds two products by one barcode.
      const QString barras = campo("codigofornecedor").trimmed();
      if (!barras.isEmpty()) {
        const QString outro = barrasDeOutroProduto(rede(), barras, empresaGravada_, inserindo ? QString() : recno, true);
        if (!outro.isEmpty())
          throw EDatabaseError(QStringLiteral("o código de fornecedor [") + barras +
                               QStringLiteral("] foi gravado em outra estação") + outro);
      }
      if (inserindo) {
        recno = MontaInsertSql(&Estoque, QStringLiteral("estoque"), rede());
        if (recno.isEmpty() || recno == u"0") throw EDatabaseError(QStringLiteral("insert"));
        if (tela_ && !contado) {
          tela_->MudaContagem(1);
          contado = true;
        }
        cascata_ = {};
      } else {
        // Another workstation may have changed the code, description or unit
        // since the edit began: their copies follow from what is stored now.
        const auto gravada = [&](const char* Coluna, const QString& Lida, const QString& Nova) {
          return ChaveGravadaParaCascata(rede(), QStringLiteral("estoque"), QString::fromLatin1(Coluna),
                                         QStringLiteral("recno"), recno, Lida, Nova);
        };
        TZQuery guardado(rede());
        AbreConsultaParametros(
            &guardado, rede(),
            QStringLiteral("select codigo,empresa,coalesce(saldo,0),coalesce(ativo,'') from estoque where recno=:r "
                           "for update"),
            {{QStringLiteral("r"), recno}});
        const QString codigoGuardado = guardado.IsEmpty() ? QString() : guardado.Fields(0)->AsString().trimmed();
        // A product is deactivated with stock only on a supervisor's release,
        // asked when "N" was typed for the balance the list had read: one
        // another workstation gave it since (a purchase) is read here, under
        // lock, and refuses the deactivation nobody released. Only an "N"
        // typed in this edit is one: a product read inactive, which another
        // workstation reactivated since, is saved with the user's changes.
        const auto desativadaNestaEdicao = [this] {
          TField* ativo = Estoque.FieldByName(QStringLiteral("ativo"));
          return ativo->AsString().trimmed() == u"N" && ativo->OldValue().toString().trimmed() != u"N";
        };
        if (!guardado.IsEmpty() && !desativacaoLiberada_ && desativadaNestaEdicao() &&
            guardado.Fields(3)->AsString().trimmed() != u"N") {
          const double saldo = guardado.Fields(2)->AsFloat();
          if (std::abs(saldo) >= 0.00005)
            throw EDatabaseError(QStringLiteral("o saldo do produto passou a ser ") +
                                 FormatFloat(QStringLiteral("0.##"), saldo) +
                                 QStringLiteral(" em outra estação: só é possível Desativar um Produto com o Saldo "
                                                "Zerado !!!"));
        }
        if (!guardado.IsEmpty() &&
            guardado.Fields(1)->AsString().trimmed().compare(empresaGravada_, Qt::CaseInsensitive) != 0) {
          const QString levada = barrasLevadasParaEmpresa(rede(), empresaGravada_, recno.toLongLong());
          if (!levada.isEmpty()) throw EDatabaseError(levada);
        }
        // A unit changed on a product with no sale when checked: a sale another
        // workstation posted since is read under lock, so its lines never take
        // the new unit they were not sold in.
        if (!antes_.Unidade.isEmpty() && antes_.Unidade.compare(campo("unidade").trimmed(), Qt::CaseInsensitive) != 0) {
          // The company's own lines and another company's lines taking its stock.
          bool foiVendido = false;
          for (const char* coluna : {"empresa", "empresabaixa"}) {
            TZQuery vendido(rede());
            AbreConsultaParametros(&vendido, rede(),
                                   QStringLiteral("select recno from vendadet where ") + QLatin1String(coluna) +
                                       QStringLiteral("=:e and codigo=:c limit 1 lock in share mode"),
                                   {{QStringLiteral("e"), empresaGravada_},
                                    {QStringLiteral("c"), antes_.Codigo.isEmpty() ? codigoGravado_ : antes_.Codigo}});
            foiVendido = foiVendido || !vendido.IsEmpty();
          }
          if (foiVendido)
            throw EDatabaseError(QStringLiteral("outra estação lançou esse ítem na movimentação de estoque, a unidade "
                                                "não pode ser diferente da cadastrada originalmente !!!"));
        }
        cascata_ = {antes_.Codigo.isEmpty() ? QString() : gravada("codigo", antes_.Codigo, codigoGravado_),
                    antes_.Descricao.isEmpty() ? QString() : gravada("descricao", antes_.Descricao, descricaoGravada_),
                    antes_.Unidade.isEmpty() ? QString() : gravada("unidade", antes_.Unidade, campo("unidade")),
                    antes_.Codigo != codigoGravado_ || codigoGuardado.isEmpty() ? codigoGravado_ : codigoGuardado};
        RegistraAlteracao(sessao_.Apelido(), &Estoque, QStringLiteral("estoque"), recno, rede()).Exige();
        // The related units name their product's company: moved to another
        // company, the product takes them along in its own posting.
        ExecutaSqlLancamento(QStringLiteral("update estoqueunidade u inner join estoque e on e.recno=u.id_estoque "
                                            "set u.empresa=e.empresa where u.id_estoque=:r and "
                                            "not (u.empresa <=> e.empresa)"),
                             {{QStringLiteral("r"), recno.toLongLong()}}, rede());
      }
      AposGravar();
      // The raw materials take the cost as stored now: the one typed here, else
      // the one another workstation stored meanwhile (a purchase), never the
      // cost this screen read when it is left as read. After the propagation, so
      // a changed code finds its raw materials already under it.
      if (!inserindo && servicos_.AtualizaCustoKitPrima) {
        TZQuery custo(rede());
        AbreConsultaParametros(&custo, rede(), QStringLiteral("select precocusto from estoque where recno=:r for update"),
                               {{QStringLiteral("r"), recno.toLongLong()}});
        if (!custo.IsEmpty())
          servicos_.AtualizaCustoKitPrima(empresaGravada_, codigoGravado_, custo.Fields(0)->AsFloat());
      }
      ExecutaSql(QStringLiteral("update estoque set Atualizado_lojakelvor=0 where recno=") + EntreAspas(recno), rede());
    });
  } catch (const EDatabaseError& e) {
    if (contado) tela_->MudaContagem(-1);
    MostraAlerta(QString());
    recusa(QStringLiteral(", não foi possível gravar o registro !!!\r\n") + e.Message());
  }
  DepoisDeGravar();
  recarrega(recno);
  if (tela_) {
    try {
      tela_->PaginaChange();
    } catch (...) {
    }
  }
  Abort();
}

void TEstoqueArquivos::recarrega(const QString& Recno) {
  const TDataSetEvents eventos = Estoque.Events();
  Estoque.ClearEvents();
  // The calculated fields (the tax code's description among them) are worked
  // out for the reopened rows too, else the saved row shows them empty.
  Estoque.OnCalcFields = eventos.OnCalcFields;
  // The row is stored: leaving the insert or edit state stores nothing again.
  Estoque.Cancel();
  Estoque.Close();
  AbreConsulta(&Estoque, rede(), Estoque.SQL.Text());
  if (!Recno.isEmpty()) Estoque.Locate(QStringLiteral("recno"), Recno, loCaseInsensitive);
  Estoque.SetEvents(eventos);
  // The field rules come back as after any open (the screen adds its own).
  if (Estoque.AfterOpen) Estoque.AfterOpen(&Estoque);
  else ligaCampos();
}

// ---- Delete

void TEstoqueArquivos::EstoqueBeforeDelete(TDataSet*) {
  if (tela_ && !tela_->Habilitada()) Abort();
  const QString empresa = campo("empresa"), codigo = campo("codigo"), recno = campo("recno");
  // A product its company's documents already moved is deleted only once the
  // user, told so, goes on; his answer goes to the log.
  const auto confirmaVendido = [&] {
    if (MostraMensagem(sessao_.Apelido() + QStringLiteral(", registro ") + empresa + u' ' + codigo +
                           QStringLiteral(" usado em movimentação de estoque, deseja realmente excluir ?"),
                       QStringLiteral("Operação Perigosa"), QStringLiteral("?"), 0, clRed, 0, 0) == u"NAO") {
      if (tela_) tela_->Foca(QStringLiteral("DbgEstoque"));
      Abort();
    }
    GravaLog(
        QStringLiteral("Exclusão Cadastro Estoque"),
        QStringLiteral("usuário foi informado que não era recomendavel excluir [") + empresa + u' ' + codigo + u']');
  };
  bool confirmado = false;
  if (existe(rede(), QStringLiteral("select recno from vendadet where empresa=") + EntreAspas(empresa) +
             QStringLiteral(" and codigo=") + EntreAspas(codigo) + QStringLiteral(" limit 1"))) {
    confirmaVendido();
    confirmado = true;
  }
  const QString emReferencia = QStringLiteral(", registro usado em referência de produto impossivel excluir ?");
  if (existe(rede(), QStringLiteral("select recno from estoquereferencia where id_estoque=") + EntreAspas(recno) +
             QStringLiteral(" limit 1")))
    recusa(emReferencia);
  // The checks made again with the product's row locked, in the posting that
  // deletes it: a reference another workstation gave the product since the
  // check above is never left pointing at no product, and a sale it stored
  // meanwhile (the check found none, so nothing was asked) is asked about
  // before anything is deleted. The question above was asked about the company
  // and code shown: changed at another workstation since (its movements
  // following the new code), nothing is deleted and the user reads the product
  // again.
  bool referenciado = false, vendidoAgora = false;
  QString mudou;
  for (;;) {
    ExecutaLancamento([&] {
      referenciado = vendidoAgora = false;
      mudou.clear();
      TZQuery q(rede());
      AbreConsultaParametros(&q, rede(), QStringLiteral("select empresa,codigo from estoque where recno=:r for update"),
                             {{QStringLiteral("r"), recno.toLongLong()}});
      const QString produto = QStringLiteral(", o produto [") + empresa + u' ' + codigo + u']';
      if (q.IsEmpty()) {
        mudou = produto + QStringLiteral(" foi excluído em outra estação !!!");
        return;
      }
      if (q.FieldByName(QStringLiteral("empresa"))->AsString() != empresa ||
          q.FieldByName(QStringLiteral("codigo"))->AsString() != codigo) {
        mudou = produto + QStringLiteral(" foi alterado em outra estação; nada foi excluído !!!");
        return;
      }
      if (!confirmado) {
        AbreConsultaParametros(&q, rede(),
                               QStringLiteral("select recno from vendadet where empresa=:e and codigo=:c limit 1 "
                                              "lock in share mode"),
                               {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), codigo}});
        vendidoAgora = !q.IsEmpty();
        if (vendidoAgora) return;
      }
      AbreConsultaParametros(&q, rede(),
                             QStringLiteral("select recno from estoquereferencia where id_estoque=:r limit 1 "
                                            "lock in share mode"),
                             {{QStringLiteral("r"), recno.toLongLong()}});
      referenciado = !q.IsEmpty();
      if (!referenciado)
        ExecutaSqlLancamento(QStringLiteral("delete from estoque where recno=:r"),
                             {{QStringLiteral("r"), recno.toLongLong()}}, rede());
    });
    if (!vendidoAgora) break;
    // Asked with nothing held, then the posting runs again on the row as it
    // stands.
    confirmaVendido();
    confirmado = true;
  }
  if (!mudou.isEmpty()) recusa(mudou);
  if (referenciado) recusa(emReferencia);
}

void TEstoqueArquivos::EstoqueAfterDelete(TDataSet*) {
  if (tela_) {
    try {
      const int total = tela_->MudaContagem(-1);
      tela_->EscreveTitulo(QStringLiteral("Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  ") +
                           QString::number(total) + QStringLiteral(" Itens"));
    } catch (...) {
    }
  }
  status(0, QString());
}
