// The item columns beside the code: entry by description and by factory code
// (a product's own code, a barcode reference, a related unit's code, an item of
// the consigned sale a return comes from), the seller and the commission, the
// import value, the dispatched quantity of an expedition, the service-order
// columns with their rights, the calculated columns of the item grids, the
// minimum price that follows a product's cost, and the item-side buttons.
#include <QDateTime>

#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvCor.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovDb.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/EstMovRegras.h"
#include "stock/UntFuncoesEstoque.h"


// ---------------------------------------------------------------------------
// Entry by description and by factory code
// ---------------------------------------------------------------------------

void TEstoqueArq::VendaDetDESCRICAOSetText(TField* Campo, const QString& Texto) {
  TZQuery& it = Itens();
  if (it.State() != dsInsert) {
    it.Cancel();
    recusa(QStringLiteral(" não é permitido alterar uma descrição já digitada !!! exclua o registro e inclua outro."),
           QStringLiteral("Operação Incorreta !!!"), QStringLiteral("OK"), QStringLiteral("DbgVendaDetalhe"));
  }
  const QString descricao = MaiusculoSemAspas(Texto.trimmed());
  if (!estmovdb::LeLinha(sessao_.Rede(), QStringLiteral("select recno from estoque where descricao=:d and empresa=:e "
                                                        "limit 1"),
                         {{QStringLiteral("d"), descricao}, {QStringLiteral("e"), texto("empresa")}})
           .Achou)
    recusa(QStringLiteral(", Descrição de Produto não Existe !!!"), QStringLiteral("Operação Incorreta !!!"),
           QStringLiteral("OK"), QStringLiteral("DbgVendaDetalhe"), QStringLiteral("descricao"), true);
  Campo->SetAsString(descricao);
}

bool TEstoqueArq::ProdutoEscolhido(const QString& Codigo, const QString& CodigoFornecedor) {
  const QString empresa = texto("empresa");
  const estmovdb::LinhaLida p = estmovdb::LeLinha(
      sessao_.Rede(), QStringLiteral("select codigo,descricao,tipoproduto,iss from estoque where codigo=:c and empresa=:e"),
      {{QStringLiteral("c"), Codigo}, {QStringLiteral("e"), empresa}});
  if (!p.Achou)
    recusa(QStringLiteral(" produto [") + Codigo + u' ' + empresa + QStringLiteral("] não encontrado !!!"),
           QStringLiteral("Atenção"), QStringLiteral("OK"), QStringLiteral("DbgVendaDetalhe"));
  TZQuery& it = Itens();
  if (it.State() == dsEdit) IncluiLinha(it);
  if (it.State() != dsInsert) return false;
  it.FieldByName(QStringLiteral("codigo"))->SetAsString(p.Texto("codigo"));
  it.FieldByName(QStringLiteral("codigofornecedor"))->SetAsString(CodigoFornecedor);
  it.FieldByName(QStringLiteral("descricao"))->SetAsString(p.Texto("descricao"));
  // The description brings the product's own factory code: the one chosen stays.
  if (!CodigoFornecedor.isEmpty()) it.FieldByName(QStringLiteral("codigofornecedor"))->SetAsString(CodigoFornecedor);
  if (p.Texto("tipoproduto") == QStringLiteral("Serviço")) {
    const double iss = p.Numero("iss");
    if (TField* f = it.FindField(QStringLiteral("iss")))
      f->SetAsFloat(iss == 0 ? sessao_.Config.IssPadrao : std::max(iss, 0.0));
  }
  return true;
}

void TEstoqueArq::VendaDetCODIGOFORNECEDORSetText(TField* Campo, const QString& Texto) {
  TZQuery& it = Itens();
  if (it.State() != dsInsert) {
    it.Cancel();
    recusa(QStringLiteral(" não é permitido alterar um código digitado !!! Exclua o registro e inclua outro."),
           QStringLiteral("Operação incorreta !!!"), QStringLiteral("OK"), QStringLiteral("DbgVendaDetalhe"));
  }
  ItemPorCodigoFabrica = false;
  QString codigo = Texto.trimmed().toUpper();
  const QString empresa = texto("empresa");
  const QString nome = mov_.Tipo.Texto;
  TZConnection* rede = sessao_.Rede();
  const auto limpaERecusa = [&](const QString& Mensagem, const QString& Controle) {
    Campo->Clear();
    recusa(Mensagem, QStringLiteral("Atenção"), QStringLiteral("OK"), Controle);
  };
  const auto define = [&](const char* c, const QVariant& v) { it.FieldByName(QString::fromLatin1(c))->SetValue(v); };
  if (codigo.isEmpty()) {
    Campo->Clear();
    return;
  }
  if (nome == QStringLiteral("Devolução Venda Consignada")) {
    const QString placa = texto("placa");
    if (estmovdb::LeLinha(rede, QStringLiteral("select recno from ") + NomeSqlSeguro(mov_.Tipo.TabelaDetalhe) +
                                    QStringLiteral(" where numero=:n and empresa=:e and codigofornecedor=:c limit 1"),
                          {{QStringLiteral("n"), texto("Numero")},
                           {QStringLiteral("e"), empresa},
                           {QStringLiteral("c"), codigo}})
            .Achou)
      limpaERecusa(QStringLiteral(" já existe um ítem com esse código lançado !!!"), QStringLiteral("DbgVenda"));
    const QList<estmovdb::LinhaLida> consignados = estmovdb::LeLinhas(
        rede,
        // The consigned sale keeps its items with the sales (the schema has no
        // table of its own for them); its serials are their factory codes.
        QStringLiteral("select recno,descricao,codigo,detalhada,precovenda,unidade,qtde,qtderelacionada,empresabaixa "
                       "from vendadet where numero=:n and empresa=:e and codigofornecedor=:c and tipo<>'R' order by "
                       "recno"),
        {{QStringLiteral("n"), placa}, {QStringLiteral("e"), empresa}, {QStringLiteral("c"), codigo}});
    if (consignados.isEmpty())
      recusa(QStringLiteral(" código do produto não existe na venda consignada de número [") + placa +
             QStringLiteral("] !!!"));
    const estmovdb::LinhaLida& v = consignados.last();
    Campo->SetAsString(codigo);
    define("codigo", v.Texto("codigo"));
    define("descricao", v.Texto("descricao"));
    define("detalhada", v.Texto("detalhada"));
    define("precovenda", v.Numero("precovenda"));
    define("unidade", v.Texto("unidade"));
    define("qtde", v.Numero("qtde"));
    // The units one of its unit holds (a box of 12) and the company whose
    // stock the consignment took them from come back with it: the return is
    // counted, and put back into stock, as the consignment took it out.
    define("qtderelacionada", v.Numero("qtderelacionada"));
    define("empresabaixa", v.Texto("empresabaixa"));
    // Tied to the consigned line, as the list of consigned items ties it: what
    // it gives back is weighed against that line, and counted as returned of it.
    define("classificacaofiscal", v.Texto("recno"));
    recalculaTotalItem();
    return;
  }
  if (sessao_.Config.DescartarDigitos > 0) {
    codigo = codigo.mid(sessao_.Config.DescartarDigitos, 30).toUpper();
    if (!codigo.trimmed().isEmpty() &&
        !estmovdb::LeLinha(rede, QStringLiteral("select recno from estoque where codigofornecedor=:c and empresa=:e "
                                                "limit 1"),
                           {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), empresa}})
             .Achou)
      limpaERecusa(QStringLiteral(" código do produto do fabricante [") + codigo + QStringLiteral("] não existe"),
                   QStringLiteral("DbgVenda"));
  }
  if (!textoItem("codigo").isEmpty()) {
    Campo->SetAsString(codigo);
    return;
  }
  const estmovdb::LinhaLida p = estmovdb::LeLinha(
      rede,
      QStringLiteral("select codigo,descricao,saldo,tipoproduto,ativo from estoque where codigofornecedor=:c and "
                     "empresa=:e limit 1"),
      {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), empresa}});
  const auto toma = [&](const QString& Codigo, const QString& Fabrica, const QString& Descricao) {
    Campo->SetAsString(Fabrica);
    define("codigo", Codigo);
    define("descricao", Descricao);
  };
  if (p.Achou) {
    if (p.Texto("ativo") == u"N")
      limpaERecusa(QStringLiteral(", Produto [") + p.Texto("codigo") +
                       QStringLiteral("] Inativo. Verifique no Cadastro de Estoque !!!"),
                   QStringLiteral("DbgVenda"));
    if (!itensmov::umDosNomes(nome, {"Compra", "Frete / Remessa", "Compra Consignada", "Entrada Interna",
                                     "Transferência Entrada", "Devolução Venda Consignada", "Devolução do Cliente"})) {
      const double saldo = p.Numero("saldo");
      if (saldo <= 0 && nome == QStringLiteral("Orçamento") && !sessao_.Config.estoquenegativoorcamentomovimento) {
        it.Cancel();
        aviso(QStringLiteral("Produto com Saldo Insuficiente = ") + FloatToStr(saldo) + QStringLiteral(" !!!"));
        Abort();
      }
      if (saldo <= 0 && !sessao_.Config.EstoqueNegativo && p.Texto("tipoproduto") != QStringLiteral("Serviço") &&
          !itensmov::umDosNomes(nome, {"Orçamento", "Pedido para Fornecedor", "Pré-Pedido", "Nova Versão"}))
        limpaERecusa(QStringLiteral(" produto com saldo insuficiente = ") + FloatToStr(saldo) +
                         QStringLiteral(" !!!"),
                     QStringLiteral("DbgVenda"));
    }
    toma(p.Texto("codigo"), codigo, p.Texto("descricao"));
    return;
  }
  // A barcode reference of the document company's own product: one naming
  // another company's product (whose code here may be another product, or
  // none) is no product of this company.
  const estmovdb::LinhaLida r = estmovdb::LeLinha(
      rede,
      QStringLiteral("select e.recno,e.codigo,e.descricao from estoquereferencia r left join estoque e on "
                     "e.recno=r.id_estoque and e.empresa=:e where r.codigobarra=:c order by e.recno is null,r.recno "
                     "limit 1"),
      {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), empresa}});
  if (r.Achou) {
    if (r.Texto("recno").isEmpty())
      limpaERecusa(QStringLiteral(" código de produto do fabricante não existe !!!"), QStringLiteral("DbgVendaDetalhe"));
    ItemPorCodigoFabrica = true;
    toma(r.Texto("codigo"), codigo, r.Texto("descricao"));
    return;
  }
  // A related unit's code: the unit, its quantity and price follow through the
  // description rules.
  if (sessao_.Config.UnidadeRelacionada) {
    const EscolhaUnidadeRelacionada u =
        EscolheUnidade(QString(), codigo, colunaPrecoItem(), empresa);
    if (!u.Recno.isEmpty()) {
      const estmovdb::LinhaLida pu =
          estmovdb::LeLinha(rede, QStringLiteral("select codigo,descricao from estoque where recno=:r"),
                            {{QStringLiteral("r"), u.Recno}});
      if (pu.Achou) {
        ItemPorCodigoFabrica = true;
        UnidadeEscolhida = u;
        toma(pu.Texto("codigo"), QString(), pu.Texto("descricao"));
        return;
      }
    }
  }
  limpaERecusa(QStringLiteral(" código de produto do fabricante não existe."), QStringLiteral("DbgVendaDetalhe"));
}

// ---------------------------------------------------------------------------
// Seller and commission
// ---------------------------------------------------------------------------

void TEstoqueArq::VendaDetVENDEDORSetText(TField* Campo, const QString& Texto) {
  TZQuery& it = Itens();
  const QString nome = Texto.trimmed();
  if (nome.isEmpty()) {
    Campo->Clear();
    it.FieldByName(QStringLiteral("comissao"))->Clear();
    it.FieldByName(QStringLiteral("vlcomissao"))->Clear();
    return;
  }
  TZConnection* rede = sessao_.Rede();
  // The employee and the reseller of the line's company, else the first
  // entered of the name: another shop's one of the name, dismissed, refused
  // this shop's own.
  const ParametrosSql doNome{{QStringLiteral("n"), nome},
                             {QStringLiteral("empresa"),
                              textoItem("empresa").isEmpty() ? texto("empresa") : textoItem("empresa")}};
  const estmovdb::LinhaLida v = estmovdb::LeLinha(
      rede, QStringLiteral("select demissao from vendedor where nome=:n") + EmpresaPrimeiroSql(), doNome);
  if (v.Achou) {
    if (!v.Texto("demissao").trimmed().isEmpty())
      recusa(QStringLiteral(", Funcionário ou Vendedor foi demitido não será possível usar esse nome !!!"),
             QStringLiteral("Atenção"), QStringLiteral("OK"), QString());
    Campo->SetAsString(PrimeiraMaiuscula(nome));
    return;
  }
  const estmovdb::LinhaLida r = estmovdb::LeLinha(
      rede, QStringLiteral("select demissao from revenda where nome=:n") + EmpresaPrimeiroSql(), doNome);
  if (!r.Achou)
    recusa(QStringLiteral(", funcionário / revenda não Cadastrado !!!"), QStringLiteral("Atenção"),
           QStringLiteral("OK"), QString());
  if (!r.Texto("demissao").trimmed().isEmpty())
    recusa(QStringLiteral(", funcionário / revenda foi demitido ou desativada, não será possível usar esse nome !!!"),
           QStringLiteral("Atenção"), QStringLiteral("OK"), QString());
  Campo->SetAsString(PrimeiraMaiuscula(nome));
}

void TEstoqueArq::VendaDetVENDEDORValidate(TField*) {
  TZQuery& it = Itens();
  const QString vendedor = textoItem("vendedor").trimmed();
  ComissaoUnidade.reset();
  if (vendedor.isEmpty()) {
    it.FieldByName(QStringLiteral("comissao"))->Clear();
    it.FieldByName(QStringLiteral("vlcomissao"))->Clear();
    return;
  }
  const ComissaoDoItem c = ComissaoItemLida(vendedor, textoItem("codigo"),
                                            textoItem("empresa").isEmpty() ? texto("empresa") : textoItem("empresa"));
  if (c.Tipo == ComissaoDoItem::Nenhuma) it.FieldByName(QStringLiteral("comissao"))->SetAsFloat(0);
  // A rate goes to the item's commission, a value per unit of the product times
  // the units the line holds (a box of 12 is twelve), at the cent as the till's
  // line takes it: 0,1249 a unit is 0,12 and half a unit at 0,25 is 0,13, where
  // the fraction of a cent was stored and summed.
  else if (c.Tipo == ComissaoDoItem::Percentual) it.FieldByName(QStringLiteral("comissao"))->SetAsFloat(c.Valor);
  else if (c.Tipo == ComissaoDoItem::PorUnidade) {
    // A value a unit is no rate: the seller's own rate, taken while the item had
    // no product yet (the seller carried from the last item), goes.
    if (numeroItem("comissao") != 0) it.FieldByName(QStringLiteral("comissao"))->Clear();
    ComissaoUnidade = c.Valor;
    it.FieldByName(QStringLiteral("vlcomissao"))->SetAsFloat(comissaoDasUnidades());
  }
}

double TEstoqueArq::comissaoDasUnidades() const {
  return double(DinheiroVezes(Currency(ComissaoUnidade.value_or(0)),
                              numeroItem("qtde") * itensmov::fatorEstoque(numeroItem("qtderelacionada"))));
}

void TEstoqueArq::VendaDetCOMISSAOValidate(TField*) {
  ComissaoUnidade.reset();
  Itens().FieldByName(QStringLiteral("vlcomissao"))->SetAsFloat(numeroItem("total") * numeroItem("comissao") / 100);
}

void TEstoqueArq::VendaDetVLCOMISSAOSetText(TField* Campo, const QString& Texto) {
  const double valor = numeroDigitadoItem(Campo, Texto, {4, 999999999.99, true});
  ComissaoUnidade.reset();
  Campo->SetAsFloat(valor);
  const double total = numeroItem("total");
  if (total > 0) Itens().FieldByName(QStringLiteral("comissao"))->SetAsFloat(valor * 100 / total);
}

// ---------------------------------------------------------------------------
// Import value, dispatched quantity, minimum price
// ---------------------------------------------------------------------------

void TEstoqueArq::VendaDetvalorimportacaoSetText(TField* Campo, const QString& Texto) {
  Campo->SetAsFloat(numeroDigitadoItem(Campo, Texto, {4, 999999999.99, true}));
  try {
    recalculaTotalItem();
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception&) {
  }
}

void TEstoqueArq::VendaDetLUCROPRESUMIDOValidate(TField*) {
  if (mov_.Tipo.Texto != QStringLiteral("Expedição") || numeroItem("lucropresumido") <= numeroItem("qtde")) return;
  aviso(sessao_.Apelido() + QStringLiteral(" a quantidade expedida não pode ser maior que a vendida !!!"));
  Cancel(&Itens());
}

void TEstoqueArq::EstoquePRECOCUSTOValidate(TField* Campo) {
  const double custo = Campo->AsFloat(), percentual = sessao_.Config.PercentualMenorPreco;
  if (percentual <= 0 || custo <= 0) return;
  if (TField* minimo = Campo->DataSet()->FindField(QStringLiteral("precominimo")))
    minimo->SetAsFloat(custo + custo * percentual / 100);
}

// ---------------------------------------------------------------------------
// Service-order columns
// ---------------------------------------------------------------------------

void TEstoqueArq::OsDetALTURAValidate(TField* Campo) {
  const double altura = Campo->AsFloat();
  if (altura == 0) return;
  const QString texto = altura > numeroItem("qtde")
                            ? QStringLiteral(", a quantidade a ser convertida não pode ser maior que a quantidade orçada !!!")
                            : altura < 0 ? QStringLiteral(", a quantidade a ser convertida não pode ser negativo !!!")
                                         : QString();
  if (texto.isEmpty()) return;
  MostraMensagem(sessao_.Apelido() + texto, QStringLiteral("Atenção !!!"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  OsDet.Cancel();
  tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"), QStringLiteral("QTDE"));
  tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"), QStringLiteral("ALTURA"));
  Abort();
}

void TEstoqueArq::VendaDetinicioservicoValidate(TField*) {
  if (Itens().State() == dsInsert || sessao_.TemDireito(QStringLiteral("osalterarinicioservico"))) return;
  Itens().Cancel();
  recusa(QStringLiteral(", você não tem direito a alterar o início do serviço !!!"), QStringLiteral("Atenção..."),
         QStringLiteral("OK"), QStringLiteral("DbgVendaDetalhe"));
}

void TEstoqueArq::VendaDetterminoservicoValidate(TField*) {
  if (Itens().State() == dsInsert || sessao_.TemDireito(QStringLiteral("osalterarfimservico"))) return;
  Itens().Cancel();
  recusa(QStringLiteral(", você não tem direito a alterar o final do serviço !!!"), QStringLiteral("Atenção..."),
         QStringLiteral("OK"), QStringLiteral("DbgVendaDetalhe"));
}

// ---------------------------------------------------------------------------
// Calculated columns
// ---------------------------------------------------------------------------

void TEstoqueArq::VendaDetCalcFields(TDataSet* Dados) {
  TDataSet& d = Dados ? *Dados : VendaDet;
  const auto num = [&](const char* c) {
    const TField* f = d.FindField(QString::fromLatin1(c));
    return f ? f->AsFloat() : 0.0;
  };
  const auto define = [&](const char* c, const QVariant& v) {
    if (TField* f = d.FindField(QString::fromLatin1(c))) v.isValid() ? f->SetValue(v) : f->Clear();
  };
  const QString nome = mov_.Tipo.Texto;
  if (itensmov::umDosNomes(nome, {"Venda Consignada", "Locação"})) {
    // What is still with the customer, as the consignment return relation
    // keeps it (made again when the document is stored and when a return
    // lists its items); an item it has not counted yet is all still out.
    const TField* mantido = d.FindField(QStringLiteral("qtde_vc_sd"));
    const double atual = mantido && !mantido->IsNull() ? mantido->AsFloat() : num("qtde");
    const double preco = num("precovenda");
    define("QtdeAtual", atual);
    define("QtdeDev", num("qtde") - atual);
    define("TotalAtual", atual * (preco - preco * num("desconto") / 100));
    const TField* ini = d.FindField(QStringLiteral("inicioservico"));
    const TField* fim = d.FindField(QStringLiteral("terminoservico"));
    if (ini && fim && !ini->IsNull() && !fim->IsNull()) {
      define("dias", DiasDeLocacao(ini->Value().toDateTime().secsTo(fim->Value().toDateTime())));
    }
    return;
  }
  if (mov_.Tipo.CodigoTipo != u"2") return;
  const TField* venda = d.FindField(QStringLiteral("CpPrecoVenda"));
  const QString codigo = d.FindField(QStringLiteral("codigo")) ? d.FieldByName(QStringLiteral("codigo"))->AsString()
                                                               : QString();
  if (!venda || !venda->Visible() || codigo.isEmpty()) return;
  if (!precosVendaLidos_) {
    // The sale prices of every product of the document, read once.
    precosVendaItens_.clear();
    for (const estmovdb::LinhaLida& l : estmovdb::LeLinhas(
             sessao_.Rede(),
             QStringLiteral("select e.codigo,e.precovenda from estoque e where e.empresa=:e and e.codigo in (select "
                            "codigo from ") +
                 NomeSqlSeguro(mov_.Tipo.TabelaDetalhe) + QStringLiteral(" where numero=:n and empresa=:e)"),
             {{QStringLiteral("e"), texto("empresa")}, {QStringLiteral("n"), texto("Numero")}}))
      precosVendaItens_.insert(l.Texto("codigo"), l.Numero("precovenda"));
    precosVendaLidos_ = true;
  }
  auto i = precosVendaItens_.constFind(codigo);
  if (i == precosVendaItens_.cend()) {
    const estmovdb::LinhaLida l =
        estmovdb::LeLinha(sessao_.Rede(), QStringLiteral("select precovenda from estoque where codigo=:c and empresa=:e"),
                          {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), texto("empresa")}});
    if (!l.Achou) {
      define("CpPrecoVenda", QVariant());
      return;
    }
    i = precosVendaItens_.insert(codigo, l.Numero("precovenda"));
  }
  const double precoVenda = *i;
  define("CpPrecoVenda", precoVenda != 0 ? QVariant(itensmov::numeroTexto(precoVenda)) : QVariant());
  if (num("qtde") <= 0) return;
  const double liquido = num("precovenda") - num("vldesconto") + num("valorfrete");
  define("CpPrecoLiquido", itensmov::numeroTexto(liquido));
  define("CpMargemLucro", precoVenda > 0 ? QVariant(itensmov::numeroTexto(liquido * 100 / precoVenda)) : QVariant());
}

void TEstoqueArq::OsDetCalcFields(TDataSet* Dados) {
  TDataSet& d = Dados ? *Dados : OsDet;
  TField* nome = d.FindField(QStringLiteral("fornecedor"));
  const TField* id = d.FindField(QStringLiteral("id_fornecedor"));
  if (!nome || !id || id->AsString().trimmed().isEmpty()) return;
  nome->SetAsString(estmovdb::LeLinha(sessao_.Rede(),
                                      QStringLiteral("select fantasia from fornec where id_fornecedor=:i limit 1"),
                                      {{QStringLiteral("i"), id->AsString().trimmed()}})
                        .Texto("fantasia"));
}

// ---------------------------------------------------------------------------
// The item-side buttons
// ---------------------------------------------------------------------------

void TEstoqueArq::BtGradeClick() {
  TZQuery& it = Itens();
  if (!it.Active() || it.IsEmpty()) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(" arquivo vazio !!!"), QStringLiteral("Atenção !!!"),
                   QStringLiteral("ERRO"), 0, clRed, 0, 0);
    tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"));
    return;
  }
  if (it.State() == dsEdit || it.State() == dsInsert) {
    it.Post();
    return;
  }
  // This line's own rows: another line of the same product does not count.
  if (GradeDaLinha(sessao_.Rede(), mov_.Tipo.TabelaDetalhe, textoItem("numero"), textoItem("empresa"),
                   textoItem("codigo"), textoItem("recno"))
          .isEmpty()) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(" não existe movimentação de grade relacionado a esse registro !!!"),
                   QStringLiteral("Atenção !!!"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"));
    return;
  }
  // The distribution of a stored item: what the window confirms is written
  // under the item at once, in one posting.
  ChamadaGrade c;
  c.IdVendaDet = textoItem("recno");
  c.Codigo = textoItem("codigo");
  c.Empresa = textoItem("empresa");
  c.Numero = textoItem("numero");
  c.Tipo = textoItem("tipo");
  c.Origem = QStringLiteral("movimento");
  c.Qtde = numeroItem("qtde") * itensmov::fatorEstoque(numeroItem("qtderelacionada"));
  c.Adiada = true;
  const std::optional<QList<LinhaGrade>> linhas = tela_.DistribuiGrade(c);
  if (!linhas) return;
  // Written on the item as stored now, held: an item whose document another
  // workstation took to another number while the window was open (an expired
  // reservation discarded at login, a document converted) keeps the rows that
  // went with it, which the window's kind and number would make a
  // reservation's of no document again.
  TZConnection* rede = sessao_.Rede();
  try {
    ExecutaLancamento(
        [&] {
          const estmovdb::LinhaLida guardado =
              estmovdb::LeLinha(rede,
                                QStringLiteral("select numero,empresa from ") + NomeSqlSeguro(mov_.Tipo.TabelaDetalhe) +
                                    QStringLiteral(" where recno=:r for update"),
                                {{QStringLiteral("r"), c.IdVendaDet.toLongLong()}});
          if (!guardado.Achou || guardado.Texto("empresa").trimmed() != c.Empresa.trimmed())
            throw ERecusaLancamento(itensmov::documentoForaDaEmpresa(QString(), c.Numero, c.Empresa));
          if (const QString agora = guardado.Texto("numero").trimmed(); agora != c.Numero.trimmed())
            throw ERecusaLancamento(itensmov::documentoRenumerado(QString(), c.Numero.trimmed(), agora));
          GravaLinhasGrade(SessaoProgramaDoCaixa(sessao_.Base), c, c.IdVendaDet, *linhas, rede);
        },
        rede);
  } catch (const ERecusaLancamento& e) {
    MostraMensagem(sessao_.Apelido() + e.mensagem(), QStringLiteral("Atenção !!!"), QStringLiteral("ERRO"), 0, clRed, 0,
                   0);
    tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"));
  }
}

bool TEstoqueArq::BtKitClick() {
  const bool lancou =
      tela_.MontaKit(texto("empresa"), texto("Numero"), QString(), texto("maquina"), texto("tipo"));
  if (lancou) releLancamentoKit();
  return lancou;
}

// A kit's items were written by the kit routine: the header's total follows
// them, and the header and its items are read again to show them.
void TEstoqueArq::releLancamentoKit() {
  TotalizaMovimento();
  releNoRegistro(Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt());
  MontaDetalhe(mov_.Lista.CampoOrdemItens);
}

void TEstoqueArq::BtValidadeClick() {
  const QString r = tela_.AbreValidade(textoItem("codigo"), texto("empresa"), textoItem("lote"), mov_.Tipo.Texto);
  tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"), r == u"LT" ? QStringLiteral("lote") : QString());
}

void TEstoqueArq::BtSerieClick() {
  if (Itens().State() != dsInsert) {
    tela_.LancaSeriais(itemDosSeriais(), &Itens());
    focaAposSeriais();
    return;
  }
  // A new item not stored yet: what is launched now goes back if it is given
  // up (the first launch's list holds what every later one added).
  const std::function<QStringList()> desfaz = lancaSeriaisAntesDeGravar();
  if (Itens().State() == dsInsert && !seriaisDoItemNovo_) seriaisDoItemNovo_ = desfaz;
}

// The window on the item being posted: what it launches is given back (the
// serials it left on the item) when the posting then refuses the item.
std::function<QStringList()> TEstoqueArq::lancaSeriaisAntesDeGravar() {
  const ItemSerial s = itemDosSeriais();
  TZConnection* rede = sessao_.Rede();
  const QStringList antes = LancamentoSerial(rede, s).Seriais();
  tela_.LancaSeriais(s, &Itens());
  focaAposSeriais();
  return [rede, s, antes] { return DesfazSeriaisLancados(rede, s, antes); };
}

void TEstoqueArq::focaAposSeriais() {
  tela_.FocaCampo(QStringLiteral("DbgVenda"));
  tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"));
}

ItemSerial TEstoqueArq::itemDosSeriais() {
  TZQuery& it = Itens();
  ItemSerial s;
  s.TabelaItens = mov_.Tipo.TabelaDetalhe;
  s.Numero = textoItem("numero");
  s.Maquina = texto("maquina");
  s.Codigo = textoItem("codigo");
  s.RecnoItem = textoItem("recno");
  s.Descricao = textoItem("descricao");
  s.Qtde = numeroItem("qtde");
  // An item being edited: the quantity it was read with, so a quantity typed
  // over it is the one its serials are counted against.
  if (it.State() == dsEdit) s.QtdeLida = it.FieldByName(QStringLiteral("qtde"))->OldValue().toDouble();
  s.Tipo = it.State() == dsInsert && !textoItem("tipo").isEmpty() ? textoItem("tipo") : texto("tipo");
  s.Empresa = textoItem("empresa");
  return s;
}
