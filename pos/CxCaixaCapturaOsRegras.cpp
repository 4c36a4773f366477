#include "pos/CxCaixaCapturaOsRegras.h"

#include <QSet>

#include "app/core/FrmVariaveis_Venda.h"
#include "app/core/SessaoCaixa.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/CasasDecimais.h"
#include "common/core/Dinheiro.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GradeMovimentoLinha.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "pos/CxCaixaCapturaComum.h"
#include "pos/CxCaixaCapturaRegras.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxOrdemCapturadaRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

using captura::q;

QString duas(double v) { return FloatToStrF(v, TFloatFormat::ffNumber, 15, 2); }

// The number typed, its digits with eight places ("" when none).
QString digitos(const QString& Numero) {
  if (Numero.trimmed().isEmpty()) return QString();
  return CompletaZeros(InteiroDoTexto(SoNumeros(Numero)).value_or(0), 8);
}

// The condition of a date field: empty when the field holds no day; the field
// refused (told to the session's user, as the program's date check tells it)
// when it holds a wrong date, a two-digit year read as 20yy.
// A date left blank asks nothing; one typed in part is read whole (" 5/03/2026"
// is the 5th, 05/03/26 is 2026) or refused to its user, never dropped.
bool condicaoData(const SessaoCaixa& Sessao, const QString& Texto, const QString& Rotulo, const QString& Operador,
                  QString& Filtro) {
  if (DataNaoDigitada(Texto)) return true;
  const QDate d = DataDigitadaDiaMesAno(Texto);
  if (!d.isValid()) {
    captura::Atencao(Sessao, u' ' + Rotulo + QStringLiteral(" está Incorreta, por favor Verifique."));
    return false;
  }
  Filtro += QStringLiteral(" and data") + Operador + q(d.toString(QStringLiteral("yyyy-MM-dd")));
  return true;
}

QString filtroOs(const QString& Empresa) {
  return QStringLiteral("empresa=") + q(Empresa) + QStringLiteral(" and (cupomfiscal is null or cupomfiscal=") +
         q(QString()) + QStringLiteral(") and Tipo=") + q(QStringLiteral("0")) + QStringLiteral(" and (situacao<>") +
         q(QStringLiteral("OK")) + QStringLiteral(" or situacao is null)");
}

// The items of a document, in their order.
QString sqlItens(const DocumentoOs& D) {
  return QStringLiteral("select * from osdet where Empresa=") + q(D.Empresa) + QStringLiteral(" and Numero=") +
         q(D.Numero) + QStringLiteral(" and maquina=") + q(D.Maquina) + QStringLiteral(" order by recno");
}

// What a capture copies of a quotation's line, to find it so under lock.
QString linhaOrcamento(const TDataSet& i) {
  QStringList r;
  for (const char* c : {"recno", "codigo", "codigofornecedor", "tipo", "qtde", "qtderelacionada", "precovenda",
                        "precounitario", "metroquadrado", "vldesconto", "vlacrescimo", "total", "unidade"})
    r << recibo::Txt(i, QString::fromLatin1(c));
  return r.join(u'|');
}

// The item values both captures copy as they stand.
DadosItemLocal itemDe(const TDataSet& i) {
  using recibo::Num;
  using recibo::Txt;
  DadosItemLocal d;
  d.Tipo = QStringLiteral("captura");
  d.Agrupar = false;
  d.Qtde = Num(i, QStringLiteral("qtde"));
  d.VlDesconto = double(ValorItemOrcamento(Num(i, QStringLiteral("vldesconto"))));
  d.VlAcrescimo = double(ValorItemOrcamento(Num(i, QStringLiteral("vlacrescimo"))));
  for (auto [campo, destino] : {std::pair{"codigo", &d.Codigo}, {"codigofornecedor", &d.CodigoFornecedor},
                                {"descricao", &d.Descricao}, {"detalhada", &d.Detalhada}, {"unidade", &d.Unidade},
                                {"classificacaofiscal", &d.ClassificacaoFiscal}, {"lote", &d.Lote},
                                {"vendedor", &d.Vendedor}, {"empresabaixa", &d.EmpresaBaixa}, {"sittrib", &d.SitTrib},
                                {"empresa", &d.Empresa}, {"numero", &d.Numero}})
    *destino = Txt(i, QString::fromLatin1(campo));
  for (auto [campo, destino] :
       {std::pair{"qtderelacionada", &d.QtdeRelacionada}, {"icms", &d.Icms}, {"desconto", &d.Desconto},
        {"acrescimo", &d.Acrescimo}, {"comissao", &d.Comissao}, {"vlcomissao", &d.VlComissao},
        {"reducaobase", &d.ReducaoBase}, {"altura", &d.Altura}, {"largura", &d.Largura},
        {"precovenda", &d.PrecoVenda}, {"precounitario", &d.PrecoUnitario}, {"metroquadrado", &d.MetroQuadrado}})
    *destino = Num(i, QString::fromLatin1(campo));
  d.TipoLinha = QStringLiteral("C");
  // The line it comes from, whose grid rows it takes when the sale is stored.
  d.TabelaOrigem = gradelinha::Osdet();
  d.LinhaOrigem = Txt(i, QStringLiteral("recno")).toLongLong();
  return d;
}

void capturados(TVendaEmCurso& Venda, const DocumentoOs& D) {
  Venda.TipoPrecoCapturado = D.TipoServico;
  Venda.NumeroCapturado = D.Numero;
  Venda.Cliente = D.Cliente;
  Venda.Vendedor = D.Vendedor;
  Venda.MaquinaCapturada = D.Maquina;
  Venda.DataCapturada = D.Data;
}

// A refused item: told with its reason, kept in Recusados.
void recusado(const QString& Motivo, QStringList* Recusados) {
  MostraMensagem(Motivo, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  if (Recusados) *Recusados << Motivo;
}

// The sale gives a document's discount Desconto only up to the value of the
// lines it took: less Fica, the part worth more than they are (none: as copied).
void descontoAteOLevado(const SessaoCaixa& Sessao, double Desconto, Currency Fica) {
  if (Fica == Currency()) return;
  ExecutaSqlLancamento(QStringLiteral("update ") + recibo::TabelaBalcao(Sessao) + QStringLiteral(" set desconto=:d"),
                       {{QStringLiteral("d"), double(Currency(Desconto) - Fica)}}, Sessao.Local);
}

}  // namespace

DocumentoOs LeDocumentoOs(TDataSet& Os) {
  using captura::Num;
  using captura::Txt;
  DocumentoOs d;
  if (!Os.Active() || Os.IsEmpty()) return d;
  d.Recno = Txt(Os, QStringLiteral("recno"));
  d.Empresa = Txt(Os, QStringLiteral("empresa"));
  d.Numero = Txt(Os, QStringLiteral("numero"));
  d.Maquina = Txt(Os, QStringLiteral("maquina"));
  d.Cliente = Txt(Os, QStringLiteral("cliente"));
  d.Data = captura::Data(Os, QStringLiteral("data"));
  d.Vendedor = Txt(Os, QStringLiteral("vendedor"));
  d.Observacao = Txt(Os, QStringLiteral("observacao"));
  d.TipoServico = Txt(Os, QStringLiteral("tiposervico"));
  d.Total = Num(Os, QStringLiteral("total"));
  d.DescontoTotal = Num(Os, QStringLiteral("descontototal"));
  return d;
}

// ---- Service orders --------------------------------------------------------

QString SqlListaOrdensServico(const QString& Empresa) {
  return QStringLiteral("select ") + QLatin1String(ColunasListaOs) + QStringLiteral(" from os where ") +
         filtroOs(Empresa) + QStringLiteral(" order by recno");
}

bool ExisteOrdemServicoPendente(const SessaoCaixa& Sessao) {
  if (!PegaValorSql(QStringLiteral("select recno from os where Empresa=") + q(Sessao.Empresa) +
                        QStringLiteral(" and Tipo=") + q(QStringLiteral("0")) + QStringLiteral(" and (situacao<>") +
                        q(QStringLiteral("OK")) + QStringLiteral(" or situacao is null)  order by recno limit 0,1"),
                    Sessao.Rede)
           .isEmpty())
    return true;
  captura::Atencao(Sessao, QStringLiteral(", Não existe nenhum Ordem de Serviço pendente de impressão para capturar !!!"));
  return false;
}

bool CaixaVazioParaOrdemServico(const SessaoCaixa& Sessao, bool ItensNaTela) {
  if (!ItensNaTela) return true;
  captura::Atencao(Sessao,
                   QStringLiteral(", não é possivel capturar esta ordem de Serviço pois existem Itens Pendentes na "
                                  "Tela. Conclua primeiro a venda ou exclua os itens pendentes e então volte a "
                                  "capturar a Ordem de Serviço."),
                   QStringLiteral("Operação Incorreta !!!"));
  return false;
}

BuscaCaptura FiltroBuscaOrdemServico(const SessaoCaixa& Sessao, const QString& Numero, const QString& Cliente,
                                     const QString& Inicio, const QString& Fim) {
  BuscaCaptura b;
  b.Filtro = filtroOs(Sessao.Empresa);
  if (!Numero.trimmed().isEmpty())
    b.Filtro += QStringLiteral(" and numero like ") + q(QStringLiteral("%OS-") + digitos(Numero) + u'%');
  if (Numero.trimmed().isEmpty() && Cliente.trimmed().isEmpty()) {
    captura::Atencao(Sessao, QStringLiteral(", é necessário definir um número ou o nome do Cliente !!!"));
    b.Foco = CampoCapturaOs::Numero;
    return b;
  }
  if (!Cliente.trimmed().isEmpty()) b.Filtro += QStringLiteral(" and cliente like ") + q(Cliente.trimmed() + u'%');
  if (!condicaoData(Sessao, Inicio, QStringLiteral("a data Início"), QStringLiteral(">="), b.Filtro))
    b.Foco = CampoCapturaOs::Inicio;
  else if (!condicaoData(Sessao, Fim, QStringLiteral("a data Fim"), QStringLiteral("<="), b.Filtro))
    b.Foco = CampoCapturaOs::Fim;
  return b;
}

QString SqlBuscaOrdemServico(const QString& Filtro) {
  return QStringLiteral("select ") + QLatin1String(ColunasListaOs) + QStringLiteral(" from os where ") + Filtro +
         QStringLiteral(" order by numero");
}

int ContaDocumentos(const QString& Sql, TZConnection* Conexao) {
  return PegaValorSql(QStringLiteral("select count(*) from (") + Sql + QStringLiteral(") c"), Conexao).toInt();
}

bool ConfirmaOrdemServico(const SessaoCaixa& Sessao, const DocumentoOs& Os) {
  return MostraMensagem(Sessao.Apelido() + QStringLiteral(", o documento a ser capturado [") + Os.Numero +
                            QStringLiteral("] Pertence a [") + Os.Cliente + QStringLiteral("] no valor de [") +
                            duas(Os.Total) + QStringLiteral("] ?"),
                        QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == u"SIM";
}

bool CapturaOrdemServico(const SessaoCaixa& Sessao, TVendaEmCurso& Venda, const DocumentoOs& Os,
                         QStringList* Recusados, const QString& ColunaPreco) {
  if (PegaValorSql(QStringLiteral("select recno from osdet where Numero=") + q(Os.Numero) +
                       QStringLiteral(" and Empresa=") + q(Os.Empresa) + QStringLiteral(" limit 0,1"),
                   Sessao.Rede)
          .isEmpty()) {
    captura::Atencao(Sessao,
                     QStringLiteral(", não existem itens na Ordem de Serviço Número = [") + Os.Numero +
                         QStringLiteral("] !!!"),
                     QStringLiteral("Atenção !!!"));
    return false;
  }
  capturados(Venda, Os);
  // What the payment will find unchanged: the order as its items are copied,
  // and its header as the list showed it (what the sale carries).
  Venda.VersaoCapturada = VersaoOrdemServico(Sessao.Rede, Os.Empresa, Os.Numero);
  if (!Venda.VersaoCapturada.isEmpty())
    Venda.VersaoCapturada +=
        u'#' + CabecalhoOrdemCapturada(Os.Cliente, Os.Vendedor, Os.TipoServico, Os.Observacao, Os.DescontoTotal);
  captura::Registra(Sessao, QStringLiteral("Captura Ordem Serviço"),
                    QStringLiteral("Orçamento Serviço = ") + Os.Numero + QStringLiteral(" máquina = ") + Os.Maquina);
  captura::GravaCabecalho(Sessao, QStringLiteral("vendedor=") + q(Venda.Vendedor) + QStringLiteral(",desconto=") +
                                      q(NumeroSql(Os.DescontoTotal)) + QStringLiteral(",observacoes=") +
                                      q(Os.Observacao));
  TZQuery itens(Sessao.Rede);
  AbreConsulta(&itens, Sessao.Rede, sqlItens(Os));
  // The value of the lines the sale took: with a line refused, the order's
  // discount goes with them only up to it (the sale never owes less than nothing).
  Currency levado = 0;
  bool algumRecusado = false;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    DadosItemLocal d = itemDe(itens);
    d.Origem = QStringLiteral("capturaos");
    d.Total = ArredondaDuasCasas(recibo::Num(itens, QStringLiteral("total")));
    const QString tipo =
        PegaValorSql(QStringLiteral("select tipoproduto from estoque where codigo=") + q(d.Codigo) +
                         QStringLiteral(" and empresa=") + q(d.Empresa) + QStringLiteral(" limit 0,1"),
                     Sessao.Rede);
    d.TipoProduto = tipo.isEmpty() ? QStringLiteral("P") : tipo.left(1).toUpper();
    const bool observacao = recibo::Txt(itens, QStringLiteral("tipo")) == u"R";
    if (observacao) d.Imprimiu = QStringLiteral("E");
    QString motivo;
    IncluiItemLocal(Sessao, ColunaPreco, d, motivo);
    if (!motivo.isEmpty()) {
      recusado(motivo, Recusados);
      algumRecusado = algumRecusado || !observacao;
    } else if (!observacao) {
      levado += Currency(d.Total);
    }
  }
  if (algumRecusado) descontoAteOLevado(Sessao, Os.DescontoTotal, DescontoQueFica(Currency(Os.DescontoTotal), levado));
  return true;
}

void AposCapturaOrdemServico(const SessaoCaixa& Sessao, const TVendaEmCurso& Venda) {
  captura::Registra(Sessao, QStringLiteral("CAPTURA OS"),
                    QStringLiteral("ORDEM DE SERVIÇO NÚMERO = ") + Venda.NumeroCapturado);
  if (Venda.NumeroCapturado.isEmpty()) return;
  // The captured order's own receivables only, not those of an order whose
  // number begins with its number; and only while the order is open: those of
  // another till that paid it meanwhile stay.
  // An apportioned one takes its shares along, all or nothing.
  ExecutaLancamento(
      [&] {
        ExcluiLancamentosComRateio(
            Sessao.Rede,
            QStringLiteral("Empresa=:e and Cliente=:c and ") +
                CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("d")) +
                QStringLiteral(" and exists (select 1 from os where os.empresa=:e and os.numero=:d and "
                               "os.tipo='0' and (os.situacao<>'OK' or os.situacao is null))"),
            {{QStringLiteral("e"), Sessao.Empresa},
             {QStringLiteral("c"), Venda.Cliente},
             {QStringLiteral("d"), Venda.NumeroCapturado}});
      },
      Sessao.Rede);
}

// ---- Quotations ------------------------------------------------------------

QString SqlListaOrcamentos(const QString& Empresa) {
  return QStringLiteral("select recno,empresa,numero,maquina,data,cliente,vendedor,total,descontototal,observacao,"
                        "tiposervico from os where Empresa=") +
         q(Empresa) + QStringLiteral(" and substring(numero,1,2)=") + q(QStringLiteral("OR")) +
         QStringLiteral(" and Tipo=") + q(QStringLiteral("3")) + QStringLiteral(" order by recno");
}

bool ExisteOrcamentoPendente(const SessaoCaixa& Sessao) {
  if (!PegaValorSql(QStringLiteral("select recno from os where Empresa=") + q(Sessao.Empresa) +
                        QStringLiteral(" and tipo=") + q(QStringLiteral("3")) +
                        QStringLiteral(" and substring(numero,1,2)='OR' limit 0,1"),
                    Sessao.Rede)
           .isEmpty())
    return true;
  captura::Atencao(Sessao, QStringLiteral(", não existe orçamento pendente para capturar !!!"));
  return false;
}

BuscaCaptura FiltroBuscaOrcamento(const SessaoCaixa& Sessao, const QString& Numero, const QString& Data,
                                  const QString& Nome) {
  BuscaCaptura b;
  b.Filtro = QStringLiteral("empresa=") + q(Sessao.Empresa) + QStringLiteral(" and Tipo=") + q(QStringLiteral("3"));
  if (!Numero.trimmed().isEmpty()) {
    b.Filtro += QStringLiteral(" and numero like ") + q(QStringLiteral("%OR-") + digitos(Numero) + u'%');
    return b;
  }
  if (DataNaoDigitada(Data) && Nome.trimmed().isEmpty()) {
    captura::Atencao(Sessao, QStringLiteral(", defina um dos campos acima para localizar orçamento !!!"));
    b.Foco = CampoCapturaOs::Numero;
    return b;
  }
  if (!condicaoData(Sessao, Data, QStringLiteral("a data para capturar orçamento"), QStringLiteral(">="),
                    b.Filtro)) {
    b.Foco = CampoCapturaOs::Data;
    return b;
  }
  if (!Nome.trimmed().isEmpty()) b.Filtro += QStringLiteral(" and cliente like ") + q(Nome.trimmed() + u'%');
  return b;
}

QString SqlBuscaOrcamento(const QString& Filtro) {
  return QStringLiteral("select ") + QLatin1String(ColunasListaOs) + QStringLiteral(" from os where ") + Filtro +
         QStringLiteral(" order by data desc,numero");
}

bool ConfirmaOrcamento(const SessaoCaixa& Sessao, const DocumentoOs& Or, bool ComNumero) {
  const QString texto = ComNumero ? QStringLiteral(", o documento a ser capturada [") + Or.Numero + QStringLiteral("] ")
                                  : QStringLiteral(", o documento a ser capturada ");
  return MostraMensagem(Sessao.Apelido() + texto + QStringLiteral("Pertence a [") + Or.Cliente +
                            QStringLiteral("] no valor de [") + duas(Or.Total) + QStringLiteral("] ?"),
                        QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == u"SIM";
}

Currency ValorItemOrcamento(double Valor) { return ArredondaDinheiro(Currency(Valor)); }

Currency TotalItemOrcamento(const ConfiguracaoCaixa& Config, double PrecoVenda, double PrecoUnitario,
                            double MetroQuadrado, double Qtde, double VlDesconto, double VlAcrescimo) {
  const double preco = MetroQuadrado > 0 ? PrecoUnitario : PrecoVenda;
  return TotalDaLinhaCaixa(Config, Currency(preco), Qtde, ValorItemOrcamento(VlDesconto),
                           ValorItemOrcamento(VlAcrescimo));
}

bool CapturaOrcamento(const SessaoCaixa& Sessao, TVendaEmCurso& Venda, const DocumentoOs& Or,
                      const QString& Origem, QStringList* Recusados, const QString& ColunaPreco) {
  if (!captura::ItensVazios(Sessao)) {
    captura::Atencao(Sessao,
                     QStringLiteral(", não é possivel capturar este Orçamento  pois existem itens Pendentes na Tela. "
                                    "Conclua primeiro ou exclua os itens pendentes e então volte a capturar o "
                                    "Orçamento."),
                     QStringLiteral("Operação Incorreta !!!"));
    return false;
  }
  // What the capture changes, kept to be put back when the integer-unit test stops it.
  const TVendaEmCurso antes = Venda;
  const captura::Cabecalho cabecalho = captura::LeCabecalho(Sessao);
  capturados(Venda, Or);
  captura::Registra(Sessao, QStringLiteral("Captura orçamento"),
                    QStringLiteral("Orçamento Número = ") + Or.Numero + QStringLiteral(" máquina = ") + Or.Maquina);
  captura::GravaCabecalho(Sessao, QStringLiteral("desconto=") + q(NumeroSql(Or.DescontoTotal)) +
                                      QStringLiteral(",observacoes=") + q(Or.Observacao));
  TZQuery itens(Sessao.Rede);
  AbreConsulta(&itens, Sessao.Rede, sqlItens(Or));
  if (!captura::UnidadesInteirasAceitas(Sessao, itens)) {
    itens.Close();
    Venda = antes;
    captura::GravaCabecalho(Sessao, cabecalho);
    return false;
  }
  const bool mantem = Sessao.Config.ConfigLocalAtiva(QStringLiteral("convorcsemapagar"));
  bool algumRecusado = false, algumEntrou = false;
  QList<qint64> levados;
  // The value of the lines the sale took: the quotation's discount goes with
  // them up to it.
  Currency levado = 0;
  QStringList copiadas;  // every line as read for the copy, taken or refused
  // The till was empty before the copy: a copy that does not end is taken off
  // it, the quotation left whole.
  const auto desfaz = [&] {
    ExecutaSql(QStringLiteral("delete from ") + Sessao.TabelaMaquina(QStringLiteral("itbalcao")), Sessao.Local);
    Venda = antes;
    captura::GravaCabecalho(Sessao, cabecalho);
  };
  try {
    for (itens.First(); !itens.Eof(); itens.Next()) {
      bool entrou = true;
      copiadas << linhaOrcamento(itens);
      if (recibo::Txt(itens, QStringLiteral("tipo")) != u"R") {
        DadosItemLocal d = itemDe(itens);
        d.Origem = Origem;
        d.Total = double(TotalItemOrcamento(
            Sessao.Config, recibo::Num(itens, QStringLiteral("precovenda")), recibo::Num(itens, QStringLiteral("precounitario")),
            recibo::Num(itens, QStringLiteral("metroquadrado")), d.Qtde,
            recibo::Num(itens, QStringLiteral("vldesconto")), recibo::Num(itens, QStringLiteral("vlacrescimo"))));
        d.TipoProduto = QStringLiteral("P");
        QString motivo;
        IncluiItemLocal(Sessao, ColunaPreco, d, motivo);
        if (!motivo.isEmpty()) {
          recusado(motivo, Recusados);
          entrou = false;
          algumRecusado = true;
        } else {
          algumEntrou = true;
          levado += Currency(d.Total);
        }
      }
      if (entrou) levados << recibo::Txt(itens, QStringLiteral("recno")).toLongLong();
    }
  } catch (...) {
    desfaz();
    throw;
  }
  itens.Close();
  // Every line refused: the sale took nothing of the quotation, so neither its
  // discount nor its number, and the quotation stays as it was, whole.
  if (algumRecusado && !algumEntrou) {
    desfaz();
    captura::Atencao(Sessao, QStringLiteral(", nenhum item do orçamento [") + Or.Numero +
                                 QStringLiteral("] pôde ser lançado; nada foi capturado e o documento continua como "
                                                "estava !!!"));
    return false;
  }
  // Kept whole in the queue: a line refused is not sold, nor is the discount
  // beyond the value of the lines taken.
  if (mantem) {
    if (algumRecusado) descontoAteOLevado(Sessao, Or.DescontoTotal, DescontoQueFica(Currency(Or.DescontoTotal), levado));
    return true;
  }
  // The quotation's rows as this till takes them out of the queue, every column.
  TVendaEmCurso::OrcamentoTomado tomado;
  // Taken in part: the discount left on the header in the queue.
  Currency fica = 0;
  // The quotation leaves with what this till took of it, in one posting, its
  // header locked first: every line taken must still be there, or another till
  // captured it meanwhile, and then this copy is undone. A refused item stays
  // in osdet, and its quotation with it, to be captured again.
  try {
    ExecutaLancamento(
        [&] {
          const ParametrosSql cabecalhoOr{{QStringLiteral("r"), Or.Recno.toLongLong()}};
          TZQuery trava(Sessao.Rede);
          AbreConsultaParametros(&trava, Sessao.Rede,
                                 QStringLiteral("select ") + QLatin1String(ColunasListaOs) +
                                     QStringLiteral(" from os where recno=:r and tipo='3' for update"),
                                 cabecalhoOr);
          bool inteiro = !trava.IsEmpty();
          // Its lines and header as the copy took them and the cashier was
          // shown (the list's client, seller, price table, note, total and
          // discount): one the office changed, added or removed meanwhile
          // would leave this till selling another quotation than the one
          // stored, and the stored one gone.
          if (inteiro) {
            TZQuery agora(Sessao.Rede);
            AbreConsulta(&agora, Sessao.Rede, sqlItens(Or) + QStringLiteral(" for update"));
            QStringList linhas;
            QSet<qint64> presentes;
            tomado = {};
            for (agora.First(); !agora.Eof(); agora.Next()) {
              linhas << linhaOrcamento(agora);
              const qint64 recno = recibo::Txt(agora, QStringLiteral("recno")).toLongLong();
              presentes.insert(recno);
              if (levados.contains(recno)) tomado.Itens << ColunasDaLinha(agora);
            }
            TZQuery inteira(Sessao.Rede);
            AbreConsultaParametros(&inteira, Sessao.Rede, QStringLiteral("select * from os where recno=:r"),
                                   cabecalhoOr);
            tomado.Cabecalho = ColunasDaLinha(inteira);
            for (const qint64 recno : levados) inteiro = inteiro && presentes.contains(recno);
            const auto mesmo = [](double a, double b) { return ComparaNasCasas(a, b, 4) == 0; };
            const DocumentoOs guardado = LeDocumentoOs(trava);
            const auto textos = [](const DocumentoOs& d) {
              return QStringList{d.Cliente, d.Vendedor, d.TipoServico, d.Observacao, d.Maquina, d.Data};
            };
            if (inteiro && (linhas != copiadas || textos(guardado) != textos(Or) ||
                            !mesmo(guardado.Total, Or.Total) || !mesmo(guardado.DescontoTotal, Or.DescontoTotal)))
              throw ERecusaLancamento(Sessao.Apelido() + QStringLiteral(", o orçamento [") + Or.Numero +
                                      QStringLiteral("] foi alterado em outra estação; nenhum item dele foi lançado "
                                                     "aqui, capture-o de novo !!!"));
          }
          for (const qint64 recno : levados)
            inteiro = inteiro && ExecutaSqlLancamentoContando(QStringLiteral("delete from osdet where recno=:r"),
                                                              {{QStringLiteral("r"), recno}}, Sessao.Rede) == 1;
          if (inteiro && !algumRecusado)
            inteiro = ExecutaSqlLancamentoContando(QStringLiteral("delete from os where recno=:r"), cabecalhoOr,
                                                   Sessao.Rede) == 1;
          // The lines refused here are what the quotation still holds: its
          // discount went with this sale up to the value of the lines it took
          // (a capture of the rest would give it again), the rest of it stays;
          // its total is theirs less that rest, and so is the seller's
          // commission.
          if (inteiro && algumRecusado) {
            TZQuery resto(Sessao.Rede);
            AbreConsultaParametros(&resto, Sessao.Rede,
                                   QStringLiteral("select coalesce(sum(d.total),0),max(o.comissao) from os o left "
                                                  "join osdet d on d.Empresa=:e and d.Numero=:n and d.maquina=:m "
                                                  "where o.recno=:r for update"),
                                   ParametrosSql{{QStringLiteral("e"), Or.Empresa},
                                                 {QStringLiteral("n"), Or.Numero},
                                                 {QStringLiteral("m"), Or.Maquina}} +
                                       cabecalhoOr);
            fica = DescontoQueFica(Currency(Or.DescontoTotal), levado);
            const Currency total = Currency(resto.Fields(0)->AsFloat()) - fica;
            const double comissao = resto.Fields(1)->IsNull() ? 0 : resto.Fields(1)->AsFloat();
            QString vlcomissao;
            ParametrosSql valores{{QStringLiteral("d"), double(fica)}, {QStringLiteral("t"), double(total)}};
            if (comissao != 0) {
              vlcomissao = QStringLiteral(",vlcomissao=:vc");
              valores.append({QStringLiteral("vc"), double(DinheiroVezes(total, comissao / 100))});
            }
            tomado.Deixado = total;
            tomado.DescontoFicou = fica;
            ExecutaSqlLancamento(QStringLiteral("update os set descontototal=:d,total=:t") + vlcomissao +
                                     QStringLiteral(" where recno=:r"),
                                 valores + cabecalhoOr, Sessao.Rede);
          }
          if (!inteiro)
            throw ERecusaLancamento(Sessao.Apelido() + QStringLiteral(", o orçamento [") + Or.Numero +
                                    QStringLiteral("] já foi capturado em outro caixa; nenhum item dele foi lançado "
                                                   "aqui !!!"));
        },
        Sessao.Rede);
  } catch (const ERecusaLancamento& e) {
    desfaz();
    MostraMensagem(e.mensagem(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    if (Recusados) *Recusados << e.mensagem();
    return false;
  }
  descontoAteOLevado(Sessao, Or.DescontoTotal, fica);
  // Held to be put back if the sale is dropped unpaid: taken whole, or the
  // lines taken of one that still stands in the queue with what was left.
  Venda.OrcamentoCapturado = tomado;
  return true;
}

QMap<QString, QVariant> ColunasDaLinha(const TDataSet& Linha) {
  QMap<QString, QVariant> c;
  for (int k = 0; k < Linha.FieldCount(); ++k) c.insert(Linha.Fields(k)->FieldName(), Linha.Fields(k)->Value());
  return c;
}

bool CapturaOrcamento(TVendaEmCurso& Venda, const DocumentoOs& Or, const QString& Origem, QStringList* Recusados,
                      const QString& ColunaPreco) {
  return CapturaOrcamento(SessaoCaixaDosGlobais(SessaoDoPrograma()), Venda, Or, Origem, Recusados, ColunaPreco);
}
