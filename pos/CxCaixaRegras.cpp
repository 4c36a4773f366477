#include "pos/ProdCxRegras.h"
#include "pos/CxCaixaRegras.h"

#include <QFile>
#include <QSet>
#include <optional>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/Dinheiro.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "db/GenericoDb.h"
#include "platform/KvArquivos.h"
#include "db/KvConnect.h"
#include "db/TravaEstacao.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "pos/CxArq.h"
#include "pos/CxBalcaoCapturaRegras.h"
#include "pos/CxCaixaImp.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxGeral.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_CaixaLido.h"

namespace {

using sqltexto::q;

// A refusal of the item entry: nothing entered, and the message to show.
EntradaCaixa recusaEntradaCaixa(const QString& Texto, const QString& Tipo = QStringLiteral("OK"),
                                const QString& Titulo = QStringLiteral("Atenção")) {
  return {false, {Texto, Titulo, Tipo}};
}

// A note shown while the step goes on: through the screen's Estado.Informa
// (nothing when none is installed).
void informaCaixa(const EstadoCaixa& Estado, const AvisoCaixa& Aviso) {
  if (Estado.Informa && !Aviso.Vazio()) Estado.Informa(Aviso);
}

// The first product of the stock company whose Campo is Valor; its recno.
QString produtoPor(const SessaoCaixa& S, const QString& Campo, const QString& Valor, const QString& Empresa) {
  const recibo::Registro r(S.Rede, QStringLiteral("select recno,codigofornecedor from estoque where ") + Campo + u'=' +
                                       q(Valor) + QStringLiteral(" and empresa=") + q(Empresa) +
                                       QStringLiteral(" limit 0,1"));
  return r[QStringLiteral("recno")];
}

// The seller name of the logged user.
QString vendedorDoOperador(const SessaoCaixa& S) {
  const recibo::Registro r(S.Rede, QStringLiteral("select Nome from vendedor where recno=") + q(S.Login.IdVendedor) +
                                       QStringLiteral(" limit 0,1"));
  return r.Existe() ? r[QStringLiteral("nome")] : S.Apelido();
}

QString vendedorInicial(const SessaoCaixa& S, const EstadoCaixa& Estado, bool OperadorVendedor) {
  return OperadorVendedor ? vendedorDoOperador(S) : Estado.VendedorPadrao;
}

// What the sale's client gives the entry: his state's ICMS rate, his form of
// payment and price column (the payment, the exchange and the information panel
// get the two last from the till's state too).
void carregaClienteCaixa(const SessaoCaixa& S, EstadoCaixa& Estado, const QString& Cliente) {
  Estado.IcmsCliente = AliquotaIcmsCliente(S, Cliente);
  const PagamentoCliente p = CarregaPagamentoCliente(S, Cliente);
  Estado.FormaPagamentoCliente = p.FormaPagamentoCliente;
  Estado.ColunaPrecoAtual = p.ColunaPrecoAtual;
}

void gravaCabecalho(const SessaoCaixa& S, const QString& Sets) {
  ExecutaSql(QStringLiteral("update cfbalcao") + S.Maquina + QStringLiteral(" set ") + Sets, S.Local);
}

// A sale the work tables kept (cut short by a crash) goes on with the customer and
// seller its header row holds, not with the till's defaults.
void retomaClienteVendedor(const SessaoCaixa& S, TVendaEmCurso& Venda) {
  TZConnection* local = S.Local;
  if (!recibo::Registro(local, QStringLiteral("select recno from ") + S.TabelaMaquina(QStringLiteral("itbalcao")) +
                                   QStringLiteral(" limit 0,1"))
           .Existe())
    return;
  const recibo::Registro h(
      local, QStringLiteral("select cliente,vendedor from cfbalcao") + S.Maquina + QStringLiteral(" limit 0,1"));
  if (!h[QStringLiteral("cliente")].isEmpty()) Venda.Cliente = h[QStringLiteral("cliente")];
  if (!h[QStringLiteral("vendedor")].isEmpty()) Venda.Vendedor = h[QStringLiteral("vendedor")];
}

}  // namespace

QtdeDoTecladoCaixa LeQtdeDoTecladoCaixa(const QString& Apelido, const QString& Texto) {
  QtdeDoTecladoCaixa r;
  if (Texto.trimmed().isEmpty()) return r;
  const NumeroDigitado n = LeNumeroDigitado(Texto, LimitesNumero{3, QtdeMaximaCaixa, false});
  if (!n.Valido) r.Recusa = TextoNumeroRecusado(Apelido, QStringLiteral("Quantidade"), n);
  else if (n.Valor > 0) r.Valor = n.Valor;
  return r;
}

TextoEntrada LeTextoEntrada(const QString& Apelido, const QString& Texto) {
  TextoEntrada t;
  const qsizetype estrela = Texto.indexOf(u'*');
  // The quantity is read whole: no exponent, no other-order separators, nothing
  // rounded away, nothing beyond what one entry takes.
  const auto quantidade = [&t, &Apelido](const QString& digitado) {
    if (digitado.trimmed().isEmpty()) return;
    LimitesNumero limites;
    limites.Casas = 3;
    limites.Maximo = QtdeMaximaCaixa;
    limites.Negativo = true;  // told by the till's own message
    const NumeroDigitado n = LeNumeroDigitado(digitado, limites);
    if (n.Valido) t.Qtde = n.Valor;
    else t.Recusa = TextoNumeroRecusado(Apelido, QStringLiteral("Quantidade"), n);
  };
  if (estrela == 0) {
    t.SoMultiplicador = true;
    quantidade(Texto.mid(1));
  } else if (estrela > 0) {
    t.Codigo = Texto.left(estrela);
    quantidade(Texto.mid(estrela + 1));
    t.QtdeComCodigo = true;
  } else {
    t.Codigo = Texto;
  }
  return t;
}

AvisoCaixa PerguntaQtdeCaixa(const SessaoCaixa& S, double Qtde) {
  const double limite = S.Config.caixaqtdeconfirmar;
  if (limite <= 0 || Qtde <= limite) return {};
  AvisoCaixa a;
  a.Texto = S.Apelido() + QStringLiteral(", a quantidade [ ") + FormatFloat(QStringLiteral("#,##0.###"), Qtde) +
            QStringLiteral(" ] passa de ") + FormatFloat(QStringLiteral("#,##0.###"), limite) +
            QStringLiteral(" unidades, confirma a quantidade ?");
  a.Titulo = QStringLiteral("Responda-me");
  a.Tipo = QStringLiteral("?");
  return a;
}

QString SqlListaProdutosCaixa(const QString& Empresa) {
  return QStringLiteral("where empresa=") + q(Empresa) +
         QStringLiteral(" and coalesce(tipoproduto,'')<>'Patrimônio' and coalesce(tipoproduto,'')<>'Consumo'");
}

QString OrdemDosItens(const QString& OrdemProdutos, const QString& Atual) {
  if (OrdemProdutos.isEmpty() || OrdemProdutos == u"CRONOLÓGICA") return QString();
  if (OrdemProdutos == u"CÓDIGO INTERNO") return QStringLiteral("codigo");
  if (OrdemProdutos == u"DESCRIÇÃO") return QStringLiteral("descricao");
  if (OrdemProdutos == u"CÓDIGO DE FÁBRICA") return QStringLiteral("codigofornecedor");
  return Atual;
}

int VelocidadeDoLeitor(const QString& Texto) {
  for (int v : {1200, 2400, 4800, 9600})
    if (Texto.trimmed() == QString::number(v)) return v;
  return 9600;
}

void LinhaDoLeitor(const QString& DataBits, const QString& StopBits, int& Bits, QString& Parada) {
  const int bits = DataBits.trimmed().toInt();
  if (bits >= 5 && bits <= 8) Bits = bits;
  const QString parada = StopBits.trimmed();
  if (parada == u"1" || parada == u"1,5" || parada == u"2") Parada = parada;
}

namespace {

// The product's row read with the lookup itself: the dataset that takes it, its
// columns (of estoque, and subqueries on it) and the values of their placeholders.
struct LinhaDoProdutoCaixa {
  TZQuery* Consulta = nullptr;
  QString Colunas, Juncoes;  // the joins put after "estoque" in the from
  ParametrosSql Parametros;
};

// The seller's percentage read with the product's rows (kvvendedorrecno,
// kvpercentual, kvvendedorsemempresa): the company's own row first, then the
// first one entered; none when the seller has no row.
std::optional<double> percentualDoVendedorLido(TZQuery& Linha) {
  const int atual = Linha.RecNo();
  const QString produto = recibo::Txt(Linha, QStringLiteral("recno"));
  std::optional<double> r;
  std::pair<bool, qint64> melhor{true, 0};
  for (Linha.First(); !Linha.Eof(); Linha.Next()) {
    TField* v = Linha.FieldByName(QStringLiteral("kvvendedorrecno"));
    if (v->IsNull() || recibo::Txt(Linha, QStringLiteral("recno")) != produto) continue;
    const std::pair<bool, qint64> este{recibo::Num(Linha, QStringLiteral("kvvendedorsemempresa")) != 0, v->AsLargeInt()};
    if (!r || este < melhor) {
      melhor = este;
      r = recibo::Num(Linha, QStringLiteral("kvpercentual"));
    }
  }
  // Back on the row it was on (a move to where the reading ended would leave
  // the dataset past its end).
  Linha.First();
  if (atual > 1) Linha.MoveBy(atual - 1);
  return r;
}

// The product's columns the item's entry reads, and after it the insert of the
// till's row (which keeps this reading when it is the product it posts), the
// seller's percentage and the price rules of the reading: only those, as the
// whole row (long texts and all) made the server's reading of the item several
// times that of its key.
QString colunasDoProdutoCaixa() {
  static const QString colunas = [] {
    QStringList c;
    for (const char* nome :
         {"recno", "codigo", "empresa", "codigofornecedor", "descricao", "detalhada", "ativo", "observacao",
          "tipoproduto", "saldo", "minimo", "unidade", "pesavel", "area", "sngpc", "classificacaofiscal", "tributaria",
          "cobraricms", "icms", "reducaobase", "ipi", "comissaoproduto", "comissaovalorproduto", "precovenda",
          "precominimo", "precopromocao", "precorevenda", "precopromocaorevenda"})
      c << QStringLiteral("estoque.") + QString::fromLatin1(nome);
    return c.join(u',');
  }();
  return colunas;
}

// The lookup of LocalizaProdutoCaixa; with Linha, a barcode or internal code
// found reads the product's row in the same statement, and Lido tells that
// Linha's dataset holds it (and it alone).
ProdutoCaixa localizaProdutoCaixaLendo(const SessaoCaixa& S, const QString& Codigo, const QString& Empresa,
                                       const LinhaDoProdutoCaixa* Linha, bool& Lido) {
  Lido = false;
  ProdutoCaixa p;
  const bool balanca = S.Config.CodigoDeBalanca(Codigo);
  if (!balanca && Linha) {
    // The same candidates as the reading below, each joined to its row, in one
    // index-merge reading of the company's products: a row holding the typed
    // barcode (its own length: a barcode equal only with blanks after it is no
    // candidate) is of order 0; a row holding the code with up to five zeros in
    // front, of the code's length; any other row the merge brings is -1.
    ParametrosSql valores = Linha->Parametros;
    valores.append({QStringLiteral("kvlcodigo"), Codigo});
    valores.append({QStringLiteral("kvlempresa"), Empresa});
    QStringList marcas;
    for (int zeros = 0; zeros <= 5; ++zeros) {
      marcas << QStringLiteral(":kvlc%1").arg(zeros);
      valores.append({QStringLiteral("kvlc%1").arg(zeros), QString(QString(zeros, u'0') + Codigo)});
    }
    const QString codigos = marcas.join(u',');
    TZQuery& c = *Linha->Consulta;
    AbreConsultaParametros(
        &c, S.Rede,
        QStringLiteral("select ") + Linha->Colunas +
            QStringLiteral(",case when estoque.CodigoFornecedor=:kvlcodigo and "
                           "char_length(estoque.CodigoFornecedor)=char_length(:kvlcodigo) then 0 when "
                           "estoque.codigo in (") +
            codigos + QStringLiteral(") then char_length(estoque.codigo) else -1 end as kvordem from estoque") +
            Linha->Juncoes +
            QStringLiteral(" where estoque.empresa=:kvlempresa and (estoque.CodigoFornecedor=:kvlcodigo or "
                           "estoque.codigo in (") +
            codigos + QStringLiteral("))"),
        valores);
    // The candidates in their order, chosen here (the lowest order, and of it the
    // first row entered): an order by the server would sort the whole rows, long
    // texts included, through a work table. A product may come in more than one
    // row (its joins); every product read counts, a row of no order too, as the
    // dataset then holds more than the one chosen.
    int escolhida = -1, linha = 0;
    double melhor = 0;
    qint64 menorRecno = 0;
    QSet<QString> produtos;
    for (c.First(); !c.Eof(); c.Next(), ++linha) {
      const QString recno = recibo::Txt(c, QStringLiteral("kvrecno"));
      produtos.insert(recno);
      const double ordem = recibo::Num(c, QStringLiteral("kvordem"));
      if (ordem < 0) continue;
      if (ordem == 0 && recibo::Txt(c, QStringLiteral("codigofornecedor")).size() != Codigo.size()) continue;
      const qint64 numero = recno.toLongLong();
      if (escolhida < 0 || ordem < melhor || (ordem == melhor && numero < menorRecno)) {
        escolhida = linha;
        melhor = ordem;
        menorRecno = numero;
      }
    }
    if (escolhida >= 0) {
      c.First();
      for (int k = 0; k < escolhida; ++k) c.Next();
      p.Recno = recibo::Txt(c, QStringLiteral("recno"));
      p.Tipo = melhor == 0 ? QStringLiteral("fabrica") : QStringLiteral("interno");
      // Another product beside it: the row is read again on its own.
      Lido = produtos.size() == 1;
      return p;
    }
  } else if (!balanca) {
    // The barcode, then the internal code as typed or with up to five zeros in
    // front (the fewest first), in one reading.
    QStringList codigos;
    for (int zeros = 0; zeros <= 5; ++zeros) codigos << q(QString(zeros, u'0') + Codigo);
    TZQuery c(S.Rede);
    AbreConsulta(&c, S.Rede,
                 QStringLiteral("(select 0 as ordem,recno,codigofornecedor from estoque where CodigoFornecedor=") +
                     q(Codigo) + QStringLiteral(" and Empresa=") + q(Empresa) +
                     QStringLiteral(" limit 0,1) union all (select char_length(codigo) as ordem,recno,"
                                    "codigofornecedor from estoque where empresa=") +
                     q(Empresa) + QStringLiteral(" and codigo in (") + codigos.join(u',') +
                     QStringLiteral(")) order by ordem"));
    for (c.First(); !c.Eof(); c.Next()) {
      const bool fabrica = recibo::Num(c, QStringLiteral("ordem")) == 0;
      if (fabrica && recibo::Txt(c, QStringLiteral("codigofornecedor")).size() != Codigo.size()) continue;
      p.Recno = recibo::Txt(c, QStringLiteral("recno"));
      p.Tipo = fabrica ? QStringLiteral("fabrica") : QStringLiteral("interno");
      return p;
    }
  } else {
    const recibo::Registro r(S.Rede, QStringLiteral("select recno,codigofornecedor from estoque where "
                                                    "CodigoFornecedor=") +
                                         q(Codigo) + QStringLiteral(" and Empresa=") + q(Empresa) +
                                         QStringLiteral(" limit 0,1"));
    if (r.Existe() && r[QStringLiteral("codigofornecedor")].size() == Codigo.size()) {
      p.Recno = r[QStringLiteral("recno")];
      p.Tipo = QStringLiteral("fabrica");
      return p;
    }
  }
  if (balanca) {
    p.ItemBalanca = true;
    const QString sete = Codigo.left(7), cinco = Codigo.left(5);
    for (auto [campo, valor, tipo] : {std::tuple{"CodigoFornecedor", sete, "fabrica"},
                                      {"Codigo", sete, "interno"},
                                      {"Codigo", cinco, "interno"},
                                      {"CodigoFornecedor", cinco, "fabrica"}}) {
      p.Recno = produtoPor(S, QString::fromLatin1(campo), valor, Empresa);
      if (!p.Recno.isEmpty()) {
        p.Tipo = QString::fromLatin1(tipo);
        return p;
      }
    }
    p.Recusa = S.Apelido() + QStringLiteral(", Código de balança do produto [") + sete + QStringLiteral("] e [") +
               cinco + QStringLiteral("] não Existe.");
    return p;
  }
  p.Recno = ProdutoDaReferencia(S.Rede, Codigo, Empresa);
  if (!p.Recno.isEmpty()) {
    p.Tipo = QStringLiteral("referencia");
    p.CodigoReferencia = Codigo;
  }
  return p;
}

}  // namespace

bool CincoDigitosDaBalanca(const QString& Valor) {
  if (Valor.size() != 5) return false;
  for (const QChar c : Valor)
    if (c < u'0' || c > u'9') return false;
  return true;
}

QString ValorDaBalancaSemCincoDigitos(const QString& Codigo, bool Peso) {
  return (Peso ? QStringLiteral(", o peso [") : QStringLiteral(", o preço [")) + Codigo.mid(7, 5) +
         QStringLiteral("] do código de balança [") + Codigo + QStringLiteral("] não tem cinco algarismos, verifique !!!");
}

ProdutoCaixa LocalizaProdutoCaixa(const SessaoCaixa& S, const QString& Codigo, const QString& Empresa) {
  bool lido = false;
  return localizaProdutoCaixaLendo(S, Codigo, Empresa, nullptr, lido);
}

SessaoCaixa SessaoDeAberturaCaixa() {
  SessaoCaixa s = SessaoCaixaDoPrograma();
  s.Config.caixavendasemserial = ConfigRedeAtiva(QStringLiteral("caixavendasemserial"), QString(), s.Rede);
  s.Config.FormularioImpressaoCaixa = FormularioDoPapelCaixa(s);
  return s;
}

QString FormularioDoPapelCaixa(const SessaoCaixa& S) {
  if (!S.Rede || S.Config.CaixaPapel.isEmpty()) return QString();
  TZQuery q(S.Rede);
  q.SQL.SetText(QStringLiteral("select nomeformulario from impressaotipo where tituloformulario=:t and ativo='S' "
                               "limit 1"));
  q.ParamByName(QStringLiteral("t"))->SetAsString(S.Config.CaixaPapel);
  if (!AbreConsulta(&q, S.Rede, q.expandedSQL()) || q.IsEmpty()) return QString();
  return q.FieldByName(QStringLiteral("nomeformulario"))->AsString().trimmed();
}

void GaranteTabelaItens(const SessaoCaixa& S) {
  TZConnection* local = S.Local;
  TZQuery teste(local);
  bool existe = true;
  try {
    AbreConsulta(&teste, local,
                 QStringLiteral("select recno from ") + S.TabelaMaquina(QStringLiteral("itbalcao")) +
                     QStringLiteral(" limit 0,0"));
  } catch (const std::exception&) {
    existe = false;
  }
  if (!existe && GenericoDb) GenericoDb->CriaLocMaqItBalcao(nullptr, local);
}

AvisoCaixa GuardaMaquinaCaixa(const SessaoCaixa& S) {
  QString erro;
  switch (TravaEstacaoNaConexao(S.Rede, S.Maquina, &erro)) {
    case ResultadoTrava::Obtida:
      return {};
    case ResultadoTrava::EmUso:
      return {S.Apelido() + QStringLiteral(", a máquina [") + S.Maquina +
                  QStringLiteral("] está aberta em outro programa neste banco de dados: o caixa não será aberto, pois "
                                 "a venda em andamento fica nas tabelas dessa máquina !!!"),
              QStringLiteral("Máquina em uso"), QStringLiteral("ERRO")};
    case ResultadoTrava::SemServidor:
      break;
  }
  GravaLog(QStringLiteral("Trava Máquina"), QStringLiteral("Caixa não aberto: ") + erro);
  return {S.Apelido() + QStringLiteral(", não foi possível confirmar que a máquina [") + S.Maquina +
              QStringLiteral("] não está aberta em outro programa (") + erro +
              QStringLiteral("). O caixa não será aberto, para que dois programas nunca misturem a mesma venda: "
                             "verifique a conexão com o banco de dados e abra o caixa de novo."),
          QStringLiteral("Máquina não confirmada"), QStringLiteral("ERRO")};
}

AvisoCaixa CaixaAtende(const SessaoCaixa& S, EstadoCaixa& Estado, TVendaEmCurso& Venda, bool AposLogin,
                       bool OperadorVendedor, bool ConfereClientePadrao) {
  AvisoCaixa aviso;
  Estado.ExigeConfirmacao = S.Config.ConfigLocalAtiva(QStringLiteral("caixaexigeconfirmacao"));
  Venda.QtdeMultiplicar = 1;
  if (!AposLogin) LimparDados(S, Estado, Venda, OperadorVendedor);
  const recibo::Registro c(S.Local,
                           QStringLiteral("select LeitorPorta,LeitorBaudrate,LeitorDataBits,LeitorStopBits,LeitorSerial,"
                                          "CaixaCliente,CaixaVendedor,"
                                          "ultimavenda,OrdemProdutos from ") +
                               S.TabelaConfig + QStringLiteral(" limit 0,1"));
  Estado.OrdemItens = OrdemDosItens(c[QStringLiteral("ordemprodutos")], Estado.OrdemItens);
  Estado.PortaLeitor = c[QStringLiteral("leitorporta")];
  Estado.VelocidadeLeitor = VelocidadeDoLeitor(c[QStringLiteral("leitorbaudrate")]);
  LinhaDoLeitor(c[QStringLiteral("leitordatabits")], c[QStringLiteral("leitorstopbits")], Estado.BitsDadosLeitor,
                Estado.BitsParadaLeitor);
  Estado.ModeloLeitor = c[QStringLiteral("leitorserial")];
  Venda.NumeroUltimaVenda = c[QStringLiteral("ultimavenda")];
  Estado.UsarVendedorCliente = ConfigRedeAtiva(QStringLiteral("caixausarvendedorcliente"), QString(), S.Rede);
  Estado.ClientePadrao = c[QStringLiteral("caixacliente")];
  Estado.VendedorPadrao = c[QStringLiteral("caixavendedor")];
  Venda.Cliente = Estado.ClientePadrao;
  Venda.Vendedor = Estado.VendedorPadrao;
  if (ConfereClientePadrao && !Estado.ClientePadrao.isEmpty() &&
      !recibo::Registro(S.Rede, QStringLiteral("select recno from cliente where fantasia=") + q(Estado.ClientePadrao) +
                                    QStringLiteral(" limit 0,1"))
           .Existe()) {
    const QString codigo = Estado.ClientePadrao;
    Estado.ClientePadrao.clear();
    Venda.Cliente.clear();
    ExecutaSql(QStringLiteral("update ") + S.TabelaConfig + QStringLiteral(" set CaixaCliente=") + q(QString()),
               S.Local);
    aviso = {S.Apelido() + QStringLiteral(", o cliente padrão[") + codigo +
                 QStringLiteral("] não está cadastrado verifique em utilitários / Config / Frente de Caixa e no campo "
                                "Cliente padrão selecione um cliente !!!"),
             QStringLiteral("Atenção"), QStringLiteral("ERRO")};
  }
  if (AposLogin) retomaClienteVendedor(S, Venda);
  Estado.PedeCodigoFabrica = S.Config.ConfigLocalAtiva(QStringLiteral("CaixaPedeCodFab"));
  Estado.ExibirLimite = S.Config.ConfigLocalAtiva(QStringLiteral("ExibirLimite"));
  if (!AposLogin) {
    if (Venda.Cliente.isEmpty()) Venda.Cliente = Estado.ClientePadrao;
    if (Venda.Vendedor.isEmpty()) Venda.Vendedor = vendedorInicial(S, Estado, OperadorVendedor);
    gravaCabecalho(S, QStringLiteral("vendedor=") + q(Venda.Vendedor) + QStringLiteral(",cliente=") + q(Venda.Cliente));
  }
  carregaClienteCaixa(S, Estado, Venda.Cliente);
  Estado.PodeAbortarVenda = TemDireito(S, QStringLiteral("CaixaAbortarVenda"));
  Estado.PodeExcluirItem = TemDireito(S, QStringLiteral("CaixaExcluirItem"));
  return aviso;
}

void LimparDados(const SessaoCaixa& S, EstadoCaixa& Estado, TVendaEmCurso& Venda, bool OperadorVendedor) {
  Estado.TipoVendaEmBranco = false;
  Venda.SaldoCliente.reset();
  // The clearing of a sale just stored wrote the header and emptied the work
  // rows in its own transaction: the next sale starts from what it wrote, and
  // nothing is written again.
  const std::optional<TVendaEmCurso::CabecalhoSeguinte> gravado =
      Venda.ProximoCabecalho && Venda.ProximoCabecalho->Gravado ? Venda.ProximoCabecalho : std::nullopt;
  Venda.ProximoCabecalho.reset();
  Venda.Cliente = gravado ? gravado->Cliente : Estado.ClientePadrao;
  carregaClienteCaixa(S, Estado, Venda.Cliente);
  Venda.LimpaCaptura();
  Venda.Vendedor = gravado ? gravado->Vendedor : vendedorInicial(S, Estado, OperadorVendedor);
  Venda.CreditoTroca = 0;
  if (gravado) return;
  gravaCabecalho(
      S, QStringLiteral("cpf='',endereco='',desconto=0,vendedor=") + q(Venda.Vendedor) + QStringLiteral(",cliente=") +
             q(Venda.Cliente) +
             QStringLiteral(",pagamento1=0,pagamento2=0,pagamento3=0,pagamento4=0,forma1='',forma2='',forma3='',"
                            "forma4=''"));
  // A row statement: emptying the table whole (truncate) is a structure change,
  // which a cluster runs in total order, stopping the other tills' work.
  ExecutaSql(QStringLiteral("delete from ") + S.TabelaMaquina(QStringLiteral("itbalcao")), S.Local);
  ExcluiGradesEmCurso(S);
}

namespace {

VerificacaoSat& verificacaoSat() {
  static VerificacaoSat v = nullptr;
  return v;
}

// Posts the item being inserted, with its commission of a fixed value per unit.
void postaItem(TCaixaDb& Db, EstadoCaixa& Estado) {
  TVendaEmCurso& Venda = Db.Venda;
  TZQuery& b = Db.BalcaoMaq;
  auto campo = [&](const char* c) { return b.FieldByName(QString::fromLatin1(c)); };
  const double comissaoValor = Estado.ComissaoValorPendente;
  Estado.ComissaoValorPendente = 0;
  if (comissaoValor > 0) {
    // The product's amount is per unit of the product: a box of 12 earns twelve.
    const double relacionada = campo("qtderelacionada")->AsFloat();
    const double unidades = campo("qtde")->AsFloat() * (relacionada > 0 ? relacionada : 1);
    const double valor = double(DinheiroVezes(Currency(comissaoValor), unidades));
    campo("comissao")->SetAsFloat(campo("total")->AsFloat() > 0 ? valor * 100 / campo("total")->AsFloat() : 0);
    b.Post();
    b.Edit();
    campo("vlcomissao")->SetAsFloat(valor);
  }
  b.Post();
  Venda.QtdeMultiplicar = 1;
  if (Db.Visao()) Db.Visao()->MostraQuantidade(QStringLiteral("1"));
}

// Whether the product is kept by serial and none of its serials was typed.
bool soPorSerial(const SessaoCaixa& S, const QString& Codigo) {
  if (!recibo::Registro(S.Rede, QStringLiteral("select recno from serie where codigo=") + q(Codigo) +
                                    QStringLiteral(" and empresa=") + q(S.Empresa) + QStringLiteral(" limit 0,1"))
           .Existe())
    return false;
  return !recibo::Registro(ConexaoSeriaisCaixa(S), QStringLiteral("select recno from ") + TabelaSeriaisCaixa(S) +
                                                       QStringLiteral(" where codigo=") + q(Codigo) +
                                                       QStringLiteral(" limit 0,1"))
              .Existe();
}

}  // namespace

void DefineVerificaSatPronto(VerificacaoSat v) { verificacaoSat() = v; }

bool VerificaSatPronto(const SessaoCaixa& Sessao, const QString& Codigo) {
  if (!verificacaoSat()) return true;
  return verificacaoSat()(Sessao, Codigo);
}

EntradaCaixa EntraItemCaixa(TCaixaDb& Db, EstadoCaixa& Estado, const QString& Texto, bool PeloSerial) {
  const SessaoCaixa& S = Db.Sessao();
  TVendaEmCurso& Venda = Db.Venda;
  const QString texto = Texto.trimmed();
  if (texto.isEmpty()) return {};
  const TextoEntrada entrada = LeTextoEntrada(S.Apelido(), texto);
  if (!entrada.Recusa.isEmpty()) {
    return recusaEntradaCaixa(entrada.Recusa);
  }
  if (entrada.SoMultiplicador || entrada.QtdeComCodigo) {
    // Goods come back through the exchange, never as a negative quantity; a
    // quantity out of the ordinary is confirmed ("Não" offered first).
    if (entrada.Qtde == 0)
      return recusaEntradaCaixa(S.Apelido() + QStringLiteral(", informe a quantidade a multiplicar !!!"));
    if (entrada.Qtde < 0)
      return recusaEntradaCaixa(S.Apelido() + QStringLiteral(", a quantidade a multiplicar não pode ser negativa !!!"));
    if (const AvisoCaixa p = PerguntaQtdeCaixa(S, entrada.Qtde); !p.Vazio() && !(Estado.Pergunta && Estado.Pergunta(p)))
      return {};
  }
  if (entrada.SoMultiplicador) {
    Venda.QtdeMultiplicar = entrada.Qtde;
    if (Db.Visao()) Db.Visao()->MostraQuantidade(FormatFloat(QStringLiteral("0.###"), entrada.Qtde));
    return {};
  }
  if (entrada.QtdeComCodigo) {
    Venda.QtdeMultiplicar = entrada.Qtde;
    if (Db.Visao()) Db.Visao()->MostraQuantidade(FormatFloat(QStringLiteral("0.###"), entrada.Qtde));
  }
  if (Db.BalcaoMaq.State() == dsEdit || Db.BalcaoMaq.State() == dsInsert) return {};
  QString codigo = entrada.Codigo;
  // The barcode of a size/colour combination: its grid movement is recorded for
  // the coming item, which is the product behind it.
  if (Db.GradeEmUso) DescartaGradePendente(S);  // of an item that was not written
  if (Db.GradeEmUso)
    if (const std::optional<QString> daGrade =
            GravaGradeMovimento(S, codigo, S.Empresa, Venda.QtdeMultiplicar, QStringLiteral("caixa")))
      codigo = *daGrade;
  // A related-unit choice belongs to one entry.
  EscolhaUnidadeRelacionada relacionada;
  const ConfiguracaoCaixa& cfg = S.Config;
  const QString empresaEstoque = Venda.EmpresaCaptura.isEmpty() ? S.Empresa : Venda.EmpresaCaptura;
  // The product's row with, in the same reading, what its price rules need and
  // the seller's percentage (null when the seller is not registered); read with
  // the lookup when a barcode or internal code finds it.
  const LinhaDoProdutoCaixa linhaProduto{
      &Db.Estoque,
      colunasDoProdutoCaixa() + ColunasPrecoLido() +
          // The sample seller of a new database sells, as no seller of the shop: no commission.
          QStringLiteral(",estoque.recno as kvrecno,kvpv.recno as kvvendedorrecno,if(") +
          TGenericoDb::CondicaoVendedorExemplo(QStringLiteral("kvpv")) +
          QStringLiteral(",0,coalesce(kvpv.Percentual,0)) as kvpercentual,"
                         "(kvpv.Empresa is null or kvpv.Empresa='') as kvvendedorsemempresa"),
      JuncoesPrecoLido() +
          // A till that offers the sellers of no company finds their row too,
          // the company's own first.
          (Db.VendedoresSemEmpresa
               ? QStringLiteral(" left join vendedor kvpv on (kvpv.Empresa=:kvempresa or kvpv.Empresa is null or "
                                "kvpv.Empresa='') and kvpv.Nome=:kvvendedor")
               : QStringLiteral(" left join vendedor kvpv on kvpv.Empresa=:kvempresa and kvpv.Nome=:kvvendedor")),
      {{QStringLiteral("kvcliente"), Venda.Cliente.trimmed()},
       {QStringLiteral("kvempresa"), S.Empresa},
       {QStringLiteral("kvvendedor"), Venda.Vendedor}}};
  bool produtoLido = false;
  ProdutoCaixa produto = localizaProdutoCaixaLendo(S, codigo, empresaEstoque, &linhaProduto, produtoLido);
  const QString naoExiste =
      S.Apelido() + QStringLiteral(", código do produto [") + codigo + QStringLiteral("] não existe, verifique !!!");
  if (produto.Recno.isEmpty()) {
    if (produto.ItemBalanca) return recusaEntradaCaixa(produto.Recusa);
    if (PrecoKit(S, Estado.ColunaPrecoAtual, QStringLiteral("caixa"), codigo, empresaEstoque, Venda.QtdeMultiplicar,
                 Venda.Vendedor, false)) {
      Db.AbreItens(Estado.OrdemItens);
      Db.SomaCaixa();
      // The number of kits was this entry's: the next item is one, as after
      // any item entered.
      Venda.QtdeMultiplicar = 1;
      if (Db.Visao()) Db.Visao()->MostraQuantidade(QStringLiteral("1"));
      return {true, {}};
    }
    if (cfg.TemSerie && codigo.contains(u'-')) {
      const qsizetype traco = codigo.indexOf(u'-');
      LancarSerial(Db, Estado, codigo.left(traco), codigo.mid(traco + 1, 20));
      return {true, {}};
    }
    if (recibo::Registro(S.Rede, QStringLiteral("select recno from serie where Empresa=") + q(empresaEstoque) +
                                     QStringLiteral(" and CodigoBarra=") + q(codigo) + QStringLiteral(" limit 0,1"))
            .Existe()) {
      return recusaEntradaCaixa(S.Apelido() +
                                QStringLiteral(", este é um número de série que deve ser lançado através do botão "
                                               "LANÇAR SÉRIAL na tela principal do caixa!"));
    }
    // A code of a related unit: the chooser names the product.
    if (cfg.UsaUnidadeRelacionada) {
      relacionada = EscolheUnidade(QString(), codigo, Estado.ColunaPrecoAtual, empresaEstoque);
      produto.Recno = relacionada.Recno;
    }
    if (produto.Recno.isEmpty()) {
      return recusaEntradaCaixa(naoExiste);
    }
  }
  if (!produtoLido) {
    ParametrosSql valores = linhaProduto.Parametros;
    valores.append({QStringLiteral("kvrecno"), produto.Recno});
    AbreConsultaParametros(&Db.Estoque, S.Rede,
                           QStringLiteral("select ") + linhaProduto.Colunas +
                               QStringLiteral(" from estoque") + linhaProduto.Juncoes +
                               QStringLiteral(" where estoque.recno=:kvrecno"),
                           valores);
  }
  if (Db.Estoque.IsEmpty()) {
    return recusaEntradaCaixa(naoExiste);
  }
  auto p = [&](const char* c) { return recibo::Txt(Db.Estoque, QString::fromLatin1(c)); };
  auto pn = [&](const char* c) { return recibo::Num(Db.Estoque, QString::fromLatin1(c)); };
  // Products kept by serial enter only through their serials.
  if (!PeloSerial && !cfg.caixavendasemserial && soPorSerial(S, codigo)) {
    return recusaEntradaCaixa(S.Apelido() + QStringLiteral(", este produto [") + codigo +
                              QStringLiteral("] só pode ser lançado pelo código de serial, verifique !!!"));
  }
  if (p("ativo") == u"N") {
    return recusaEntradaCaixa(S.Apelido() + QStringLiteral(", produto [") + codigo +
                              QStringLiteral("] inativo. verifique no cadastro de estoque !!!"));
  }
  // A code found whole as the product's own barcode that carries no weight or
  // price of five digits (an EAN-8 beginning with the scale prefix) is that
  // product's barcode, entered as any other; found by its first characters it
  // is a scale label.
  const QString valorDaEtiqueta = codigo.mid(7, 5);
  const bool balanca =
      cfg.CodigoDeBalanca(codigo) && (produto.ItemBalanca || CincoDigitosDaBalanca(valorDaEtiqueta));
  // A scale label's weight or price (characters 8 to 12) is five digits; one
  // mistyped or cut short is refused, never read as another weight or price.
  if (balanca && !valorDaEtiqueta.isEmpty() && !CincoDigitosDaBalanca(valorDaEtiqueta))
    return recusaEntradaCaixa(S.Apelido() + ValorDaBalancaSemCincoDigitos(codigo, cfg.caixacodbalancapeso));
  if (!p("observacao").trimmed().isEmpty()) informaCaixa(Estado, {p("observacao"), QStringLiteral("Informativo")});
  const QString referencia = produto.CodigoReferencia.isEmpty() ? p("codigofornecedor") : produto.CodigoReferencia;
  const QString codigoProduto = p("codigo"), empresaProduto = p("empresa");
  SaldoLido lido{p("tipoproduto"), pn("saldo")};
  // The insert's reading of the till's rows (the new row's number and the
  // totals) made now, with what they hold of this product for the balance
  // check; it serves only the insert this entry posts.
  struct EsqueceAoSair {
    TCaixaDb& Db;
    ~EsqueceAoSair() { Db.EsqueceLeitura(); }
  } esquece{Db};
  if (!balanca) {
    const TCaixaDb::NoCaixaDoProduto noCaixa = Db.LeAntesDaInclusao(codigoProduto, empresaProduto);
    lido.NoCaixaLido = true;
    lido.NoCaixa = noCaixa.Qtde;
    lido.Devolvido = noCaixa.Devolvido;
  }
  // The related unit of a product found by its own code, chosen before the
  // balance check: a box takes its units of the stock.
  if (cfg.UsaUnidadeRelacionada && produto.Tipo != u"fabrica" && relacionada.Recno.isEmpty())
    relacionada = EscolheUnidade(produto.Recno, QString(), Estado.ColunaPrecoAtual, empresaEstoque);
  const double unidadesDaLinha =
      Venda.QtdeMultiplicar * (relacionada.QtdeRelacionada > 0 ? relacionada.QtdeRelacionada : 1);
  if (!balanca &&
      !TestaSaldoBalcaoLido(S, QStringLiteral("caixa"), empresaProduto, codigoProduto, unidadesDaLinha, lido))
    return {};
  if (!cfg.AlertaSaldoNegativo)
    AvisaEstoqueMinimoLido(S, p("tipoproduto"), Db.Estoque.FieldByName(QStringLiteral("saldo"))->AsFloat(),
                           Db.Estoque.FieldByName(QStringLiteral("minimo"))->AsFloat());
  // Taxes.
  double reducao = pn("reducaobase"), icms = 0;
  if (p("cobraricms") == u"T") {
    icms = pn("icms");
    if (icms <= 0) {
      const QString tributo = DescricaoTributo(empresaProduto, p("tributaria"));
      const qsizetype a = tributo.indexOf(u'['), b = tributo.indexOf(u']');
      if (reducao == 0 && a >= 0 && b > a && tributo.mid(a + 1, 1) != u"-")
        reducao = TextoParaDecimal(tributo.mid(a + 1, b - a - 1));
      const qsizetype c = tributo.indexOf(u'('), d = tributo.indexOf(u')');
      if (Estado.IcmsCliente != 0) icms = Estado.IcmsCliente;
      else if (c >= 0 && d > c && tributo.mid(c + 1, 1) != u"-") icms = TextoParaDecimal(tributo.mid(c + 1, d - c - 1));
    }
  }
  const double precoRelacionado = relacionada.Preco;
  // Commission of the seller, or of the product.
  const std::optional<double> percentual = percentualDoVendedorLido(Db.Estoque);
  if (!percentual) {
    return recusaEntradaCaixa(QStringLiteral("Vendedor [") + Venda.Vendedor + QStringLiteral("] Empresa [") +
                                  S.Empresa +
                                  QStringLiteral("] não Encontrado !!! Cadastre na Tabela de Vendedores !!!"),
                              QStringLiteral("ERRO"));
  }
  double comissao = 0, comissaoValor = 0;
  if ((*percentual > 0 && pn("comissaoproduto") >= 0) || pn("comissaovalorproduto") != 0) {
    comissao = pn("comissaoproduto") > 0 ? pn("comissaoproduto") : *percentual;
    if (pn("comissaovalorproduto") > 0) {
      comissaoValor = pn("comissaovalorproduto");
      comissao = 0;
    }
  }
  // The price of the client's column, promotions and price tables; a related
  // unit's own price wins.
  // Prices kept in dollars take the day's rate (1 unless dollar conversion is on).
  const double dolar = cfg.Dolar();
  const PrecoLido precoLido = PrecoLidoDaLinha(Db.Estoque);
  // At the cent once on the exact price: 3,00 at a rate of 5,0283 is 15,08
  // (15,0849), where a bias added first took it to 15,09.
  double preco = double(DinheiroDoCalculo(
      PrecoVendaItemLido(Venda.Cliente, codigoProduto, empresaProduto, Estado.ColunaPrecoAtual, precoLido)));
  if (precoRelacionado > 0) preco = double(DinheiroVezes(Currency(precoRelacionado), dolar));
  // A related unit without a price of its own sells the product's units it holds.
  else preco = PrecoDaUnidadeRelacionada(0, preco, relacionada.QtdeRelacionada);
  if (Estado.ExigeConfirmacao && Estado.Confirma &&
      !Estado.Confirma(codigoProduto, p("descricao"), empresaEstoque, preco, referencia))
    return {};
  if (!VerificaSatPronto(S, codigoProduto)) {
    return recusaEntradaCaixa(
        S.Apelido() + QStringLiteral(", problemas de integridade defina o solicitado anteriormente para continuar!"));
  }
  if (!Estado.TipoVendaEmBranco) {
    gravaCabecalho(S, QStringLiteral("tipovenda=''"));
    Estado.TipoVendaEmBranco = true;
  }
  TZQuery& b = Db.BalcaoMaq;
  auto campo = [&](const char* c) { return b.FieldByName(QString::fromLatin1(c)); };
  Db.IncluiItem();
  campo("codigo")->SetAsString(codigoProduto);
  campo("codigofornecedor")->SetAsString(referencia);
  campo("empresa")->SetAsString(S.Empresa);
  campo("empresabaixa")->SetAsString(empresaEstoque);
  campo("classificacaofiscal")->SetAsString(p("classificacaofiscal"));
  campo("descricao")->SetAsString(p("descricao"));
  campo("ipi")->SetAsFloat(pn("ipi"));
  campo("detalhada")->SetAsString(relacionada.Detalhada.isEmpty() ? p("detalhada") : relacionada.Detalhada);
  campo("icms")->SetAsFloat(icms);
  campo("reducaobase")->SetAsFloat(reducao);
  campo("precovenda")->SetAsFloat(preco);
  campo("maquina")->SetAsString(S.Maquina);
  if (balanca) {
    double qtde = 0;
    if (cfg.caixacodbalancapeso) {
      qtde = codigo.mid(7, 5).toInt() / 1000.0;
    } else {
      const double total = DecimalDoTexto(codigo.mid(7, 3) + u',' + codigo.mid(10, 2)).value_or(0);
      // A price label printed without a price (total zero) for a weighable product: the
      // weight comes from the till's own scale, when there is one.
      if (!(total > 0) && p("pesavel") == u"S" && !cfg.Balanca.trimmed().isEmpty()) {
        Venda.QtdeMultiplicar = PesoDaBalanca(S, p("descricao")).value_or(0);
      }
      qtde = Venda.QtdeMultiplicar != 1 ? Venda.QtdeMultiplicar
             : preco > 0                       ? ArredondaValor(total / preco, 3)
                                               : 0;
    }
    Venda.QtdeMultiplicar = qtde;
    if (!TestaSaldoBalcao(S, QStringLiteral("caixa"), empresaProduto, codigoProduto, qtde)) {
      b.Cancel();
      return {};
    }
    campo("qtde")->SetAsFloat(qtde);
    // The weight times the price rounded once on the exact product, as every
    // line of the till: a label of 15,08 at 99,90 (0,151 kg, 15,0849) is 15,08,
    // where a bias added first took it to 15,09 against the label.
    campo("total")->SetAsFloat(double(DinheiroVezes(Currency(preco), qtde)));
    if (campo("total")->AsFloat() == 0) {
      campo("qtde")->SetAsFloat(1);
      campo("total")->SetAsFloat(preco);
    }
  } else {
    if (p("pesavel") == u"S" && !entrada.QtdeComCodigo) {
      const std::optional<double> peso = PesoDaBalanca(S, p("descricao"));
      if (!peso || *peso == 0) {
        b.Cancel();
        return {};
      }
      Venda.QtdeMultiplicar = *peso;
    }
    campo("qtde")->SetAsFloat(Venda.QtdeMultiplicar);
    // At the cent as the posting takes it (rounded, or cut by the setting), so
    // the till's maximum and the current line read the total the line keeps.
    campo("total")->SetAsFloat(double(TotalDaLinhaCaixa(cfg, Currency(preco), Venda.QtdeMultiplicar)));
  }
  const Currency totalItem = campo("total")->AsFloat();
  const bool itemPassa = totalItem > TotalMaximoCaixa;
  if (itemPassa || Venda.SomaVendaCaixa + totalItem > TotalMaximoCaixa) {
    b.Cancel();
    return recusaEntradaCaixa(
        S.Apelido() +
        (itemPassa ? QStringLiteral(", o total do ítem [ ") : QStringLiteral(", o total da venda com este ítem [ ")) +
        TextoDinheiro(itemPassa ? totalItem : Venda.SomaVendaCaixa + totalItem) +
        QStringLiteral(" ] passa do máximo que o caixa comporta [ ") + TextoDinheiro(TotalMaximoCaixa) +
        QStringLiteral(" ], nada foi lançado !!!"));
  }
  campo("sittrib")->SetAsString(p("tributaria"));
  campo("unidade")->SetAsString(relacionada.Unidade.isEmpty() ? p("unidade") : relacionada.Unidade);
  campo("qtderelacionada")->SetAsFloat(relacionada.QtdeRelacionada);
  campo("tipo")->SetAsString(QStringLiteral("C"));
  campo("comissao")->SetAsFloat(comissao);
  campo("vendedor")->SetAsString(Venda.Vendedor);
  campo("tipoproduto")->SetAsString(p("tipoproduto").left(1));  // the item keeps the kind's letter (P, S)
  campo("formapagamento")->SetAsString(Venda.FormaPrecoEscolhida);
  campo("precounitario")->SetAsFloat(preco);
  // With prices by form of payment, the price comes from the product list.
  if (cfg.PagamentoPrecoPercentual && Venda.FormaPrecoEscolhida.isEmpty()) {
    b.Cancel();
    informaCaixa(Estado, {S.Apelido() +
                              QStringLiteral(", foi definido na configuração local [Frente de Caixa > Geral > Preço em "
                                             "Função da Forma de Pagamento], desta forma o lançamento do ítem deve ser "
                                             "feito pela tela de busca do produto para que seja escolhido o preço pela "
                                             "forma de pagamento! \nNo momento de pagar a forma de pagamento tem que "
                                             "ser a mesma que foi escolhida para o preço do(s) item(s)."),
                          QStringLiteral("Alerta"), QStringLiteral("ERRO")});
    const QString escolhido = Estado.ListaProdutos
                                  ? Estado.ListaProdutos(codigoProduto, QStringLiteral("codigo=") + q(codigoProduto))
                                  : QString();
    if (escolhido.isEmpty() || Venda.FormaPrecoEscolhida.isEmpty()) return {};
    return EntraItemCaixa(Db, Estado, escolhido, PeloSerial);
  }
  Estado.ComissaoValorPendente = comissaoValor;
  // The line being entered, at the price and total it takes (a box's price, a
  // promotion's; the product of quantity and price at the cent), as the line
  // reads once posted: the factory-code panel leaves it on show.
  if (Db.Visao())
    Db.Visao()->MostraLinha(QStringLiteral("  ") + p("descricao") + QStringLiteral(" x ") +
                            FormatFloat(QStringLiteral("0.###"), Venda.QtdeMultiplicar) + QStringLiteral(" = ") +
                            FormatFloat(QStringLiteral("#,##0.00"), campo("total")->AsFloat()));
  Venda.QtdeMultiplicar = 1;
  // The factory-code panel posts the row.
  if (Estado.PedeCodigoFabrica && !PeloSerial) return {true, {}};
  postaItem(Db, Estado);
  // A reference barcode serves once when so configured: it goes with the item
  // posted, never with an entry the post refused (the minimum price not
  // released, a grid abandoned, a fractional quantity, a zero total).
  // Counted: when another till deleted it first, this till's line of it goes
  // again and the cashier is told (the code served that till's sale).
  if (produto.Tipo == u"referencia" && cfg.estoqueexcluirreferencia) {
    // This product's reference only: another company's product registered
    // under the same barcode keeps its own.
    bool tirada = true;
    try {
      tirada = ConsomeReferencia(S.Rede, true, produto.CodigoReferencia, produto.Recno);
    } catch (const EDatabaseError&) {
      // Logged by the runner; the line stays, as when the delete was not counted.
    }
    if (!tirada) {
      Db.BalcaoMaq.Delete();
      Db.SomaCaixa();
      return recusaEntradaCaixa(TextoReferenciaUsada(S.Apelido(), produto.CodigoReferencia));
    }
  }
  return {true, {}};
}

void LancarSerial(TCaixaDb& Db, EstadoCaixa& Estado, const QString& Primeiro, const QString& Ultimo) {
  const qint64 de = Primeiro.toLongLong(), ate = Ultimo.toLongLong();
  const int largura = int(Primeiro.size());
  for (qint64 n = de; n <= ate && n - de < 10000; ++n) {
    const QString serial = QStringLiteral("%1").arg(n, largura, 10, QChar(u'0'));
    informaCaixa(Estado, EntraItemCaixa(Db, Estado, serial).Recusa);
  }
  Db.SomaCaixa();
}

void GravaCodigoFabrica(TCaixaDb& Db, EstadoCaixa& Estado, const QString& Texto) {
  TZQuery& b = Db.BalcaoMaq;
  if (b.State() != dsInsert && b.State() != dsEdit) return;
  if (!Texto.trimmed().isEmpty()) b.FieldByName(QStringLiteral("codigofornecedor"))->SetAsString(Texto.trimmed());
  postaItem(Db, Estado);
}

void AbandonaCodigoFabrica(TCaixaDb& Db, EstadoCaixa& Estado) {
  TVendaEmCurso& Venda = Db.Venda;
  Estado.ComissaoValorPendente = 0;
  if (Db.BalcaoMaq.State() == dsInsert || Db.BalcaoMaq.State() == dsEdit) Db.BalcaoMaq.Cancel();
  Venda.QtdeMultiplicar = 1;
  if (Db.Visao()) Db.Visao()->MostraQuantidade(QStringLiteral("1"));
}

AvisoCaixa GradeDoItemCaixa(TCaixaDb& Db, const QString& Tipo, const QString& Empresa) {
  const SessaoCaixa& S = Db.Sessao();
  TZQuery& b = Db.BalcaoMaq;
  const QString titulo = QStringLiteral("Atenção !!!");
  if (!b.Active() || b.IsEmpty()) return {QStringLiteral(" arquivo vazio !!!"), titulo, QStringLiteral("ERRO")};
  const QString recno = Db.TextoDoItem(QStringLiteral("recno"));
  if (!TemGradeItemCaixa(S, recno))
    return {QStringLiteral(" não existe movimentação de grade relacionado a esse registro !!!"), titulo,
            QStringLiteral("ERRO")};
  const double relacionada = Db.NumeroDoItem(QStringLiteral("qtderelacionada"));
  AbrirCamposGrade(ChamadaGradeCaixa(S, recno, Db.TextoDoItem(QStringLiteral("codigo")), QStringLiteral("estoque"),
                                     Tipo,
                                     Db.NumeroDoItem(QStringLiteral("qtde")) * (relacionada > 0 ? relacionada : 1),
                                     Empresa.isEmpty() ? S.Empresa : Empresa));
  return {};
}

BotoesEspeciais BotoesEspeciaisCaixa(const TCaixaDb& Db, const QString& SistemaAtivo, const QString& Modulo) {
  const SessaoCaixa& S = Db.Sessao();
  BotoesEspeciais b;
  const QString modulo = Modulo.toUpper();
  b.CapturarOp = SistemaAtivo == u"Frente de Caixa" &&
                 recibo::Registro(S.Rede, QStringLiteral("select recno from producao limit 0,1")).Existe();
  if (modulo == u"DIZIDORIRO" || modulo == u"OTICA") {
    b.Medicao = modulo == u"OTICA";
    b.CapturarOrdemServico = S.Config.ConfigLocalAtiva(QStringLiteral("CapturarOrdemServicoVisivel"));
  }
  if (SistemaAtivo == u"Temeri") b.FarmaConsulta = b.ImportarPreco = true;
  if (modulo != u"DIZIDORIRO" && modulo != u"OTICA" && modulo != u"TEMERI") {
    b.NumeroSerie = S.Config.TemSerie;
    b.Grade = Db.GradeEmUso;
  }
  return b;
}

BotoesApoio BotoesApoioCaixa(const QString& Modulo, const QString& ModeloFiscal, bool NfceFinalVenda,
                             bool CapturarOrcamentoDesligado) {
  BotoesApoio b;
  b.Nfce = ModeloFiscal.toUpper() == u"NFCE" && !NfceFinalVenda;
  b.Ajuda = !b.Nfce;
  b.CapturarOrcamento = Modulo.toUpper() != u"TEMERI" && !CapturarOrcamentoDesligado;
  b.CapturarOrcamentoHabilitado = !CapturarOrcamentoDesligado;
  return b;
}

TColor CorTemaCaixa(const QString& SistemaAtivo, TColor CorSolida) {
  return SistemaAtivo == u"Frente de Caixa" ? TColor(0xFF8000) : CorSolida;
}

CelulaItemCaixa CelulaItem(const ItemDaGrade& Item, const QString& Modulo, TColor CorTema) {
  CelulaItemCaixa c;
  c.Letra = clWhite;
  c.Estilo = 1;
  const bool par = Item.Linha % 2 == 0;
  const QString modulo = Modulo.toUpper();
  if (!par) c.Fundo = CorTema;
  else if (modulo == u"OTICA") c.Fundo = 0xFF8CC6;
  else if (modulo == u"DIZIDORIRO" || modulo == u"KELVOR HALVANI PET") c.Fundo = 0x006666;
  else c.Fundo = clBlue;
  if (Item.Imprimiu == u"E") {
    c.Letra = clRed;
    c.Estilo = 1 | 2 | 8;
    c.Fundo = par ? TColor(0xD70000) : CorTema;
  } else if (Item.Imprimiu == u"*") {
    c.Estilo = 1 | 2;
  }
  if (Item.TipoProduto == u"S") c.Letra = clSilver;
  if (Item.Tipo == u"D") c.Letra = clLime;
  if (Item.Selecionada) {
    c.Letra = clBlack;
    c.Fundo = clYellow;
  }
  return c;
}

void TeclaGradeItens(const QString& Campo, QChar& Key) {
  const QString campo = Campo.toLower();
  if (campo == u"vldesconto" || campo == u"vlacrescimo") Key = QChar();
  else if ((campo == u"precovenda" || campo == u"qtde") && Key == u'.' && kv::TeclaDoTecladoNumerico()) Key = u',';
}

bool ItemDeOutraEmpresa(const QString& Empresa, const QString& EmpresaBaixa, const QString& EmpresaLocal) {
  return Empresa.trimmed() != EmpresaLocal.trimmed() ||
         (!EmpresaBaixa.trimmed().isEmpty() && EmpresaBaixa.trimmed() != EmpresaLocal.trimmed());
}

AvisoCaixa TrocaEmpresaCaixa(TCaixaDb& Db) {
  const SessaoCaixa& S = Db.Sessao();
  if (Db.BalcaoMaq.Active() && !Db.BalcaoMaq.IsEmpty())
    return {S.Apelido() + QStringLiteral(", não é possível alterar a empresa após iniciada a venda !!!"),
            QStringLiteral("Alerta"), QStringLiteral("ERRO")};
  QString escolhida;
  EscolheEmpresa(S.Empresa, S.Empresa, QString(), QString(), QString(), escolhida);
  if (!escolhida.trimmed().isEmpty()) {
    DefineEmpresaLogada(escolhida.trimmed());
    Db.MudaEmpresa(escolhida.trimmed());
  }
  return {};
}

QString TabelaSeriaisCaixa(const SessaoCaixa& S) { return QStringLiteral("tempserial") + S.Maquina; }
TZConnection* ConexaoSeriaisCaixa(const SessaoCaixa& S) { return S.Tmp; }

namespace {

const QString& naoLancados() {
  static const QString s = QStringLiteral(" where lancado is null or lancado=''");
  return s;
}

// The serials typed and not yet in the sale, grouped by product: code and count.
QList<std::pair<QString, double>> seriaisPorProduto(const SessaoCaixa& S) {
  QList<std::pair<QString, double>> l;
  TZQuery c(ConexaoSeriaisCaixa(S));
  AbreConsulta(&c, ConexaoSeriaisCaixa(S),
               QStringLiteral("select codigo,sum(qtde) as qtde from ") + TabelaSeriaisCaixa(S) + naoLancados() +
                   QStringLiteral(" group by codigo order by codigo"));
  for (c.First(); !c.Eof(); c.Next())
    l.append({recibo::Txt(c, QStringLiteral("codigo")), recibo::Num(c, QStringLiteral("qtde"))});
  return l;
}

// Enters each product of the serials typed with their count; each entered
// product's serials are marked Marca with the new item's recno.
void lancaSeriais(TCaixaDb& Db, EstadoCaixa& Estado, const QString& Marca, bool SoSemRegistro) {
  const SessaoCaixa& S = Db.Sessao();
  TVendaEmCurso& Venda = Db.Venda;
  for (const auto& [codigo, qtde] : seriaisPorProduto(S)) {
    Venda.QtdeMultiplicar = qtde;
    const EntradaCaixa entrada = EntraItemCaixa(Db, Estado, codigo, true);
    if (!entrada.Entrou) {
      informaCaixa(Estado, entrada.Recusa);
      continue;
    }
    const QString recno = recibo::Registro(
        Db.ConexaoLocal(), QStringLiteral("select max(recno) as r from ") + Db.TabelaItens())[QStringLiteral("r")];
    ExecutaSql(QStringLiteral("update ") + TabelaSeriaisCaixa(S) + QStringLiteral(" set lancado=") + q(Marca) +
                   QStringLiteral(",registro=") + q(recno) + QStringLiteral(" where codigo=") + q(codigo) +
                   // Only the serials just entered: those of an item entered before keep it.
                   (SoSemRegistro ? QStringLiteral(" and registro is null")
                                  : QStringLiteral(" and (lancado is null or lancado='')")),
               ConexaoSeriaisCaixa(S));
  }
  Venda.QtdeMultiplicar = 1;
}

}  // namespace

void AbreSeriaisCaixa(TCaixaDb& Db) {
  const SessaoCaixa& S = Db.Sessao();
  AbreConsulta(&Db.SerialTmp, ConexaoSeriaisCaixa(S),
               QStringLiteral("select * from ") + TabelaSeriaisCaixa(S) + naoLancados() +
                   QStringLiteral(" order by codigofornecedor"));
  Db.SerialTmp.BeforeDelete = [&Db](TDataSet* d) { Db.SerialTmpBeforeDelete(d); };
  for (auto [campo, titulo] :
       {std::pair{"codigofornecedor", "Sérial"}, {"codigo", "Código"}, {"descricao", "Descrição"}, {"qtde", "Qtde"}})
    if (TField* f = Db.SerialTmp.FindField(QString::fromLatin1(campo))) f->SetDisplayLabel(QString::fromUtf8(titulo));
}

TotaisSeriais TotaisSeriaisCaixa(TCaixaDb& Db) {
  TotaisSeriais t;
  if (Db.BalcaoMaq.Active() && !Db.BalcaoMaq.IsEmpty()) t.Total = Db.NumeroDoItem(QStringLiteral("qtde"));
  t.Falta = t.Total - (Db.SerialTmp.Active() ? Db.SerialTmp.RecordCount() : 0);
  return t;
}

SerialDigitado DigitaSerialCaixa(TCaixaDb& Db, const QString& Serial) {
  const SessaoCaixa& S = Db.Sessao();
  const QString serial = Serial.trimmed();
  if (serial.isEmpty()) return {};
  if (recibo::Registro(ConexaoSeriaisCaixa(S), QStringLiteral("select recno from ") + TabelaSeriaisCaixa(S) +
                                                   QStringLiteral(" where codigofornecedor=") + q(serial) +
                                                   QStringLiteral(" limit 0,1"))
          .Existe())
    return {true, {S.Apelido() + QStringLiteral(", sérial já foi lançado, verifique !!!")}};
  const recibo::Registro s(S.Rede, QStringLiteral("select codigo from serie where Empresa=") + q(S.Empresa) +
                                       QStringLiteral(" and CodigoBarra=") + q(serial) + QStringLiteral(" limit 0,1"));
  const recibo::Registro produto(S.Rede, QStringLiteral("select codigo,descricao,unidade from estoque where Codigo=") +
                                             q(s[QStringLiteral("codigo")]) + QStringLiteral(" and Empresa=") +
                                             q(S.Empresa) + QStringLiteral(" limit 0,1"));
  if (!s.Existe() || !produto.Existe())
    return {false, {S.Apelido() + QStringLiteral(", serial não encontrado, verifique !!!")}};
  if (!Db.SerialTmp.Active()) AbreSeriaisCaixa(Db);
  TZQuery& t = Db.SerialTmp;
  t.Append();
  t.FieldByName(QStringLiteral("codigofornecedor"))->SetAsString(serial);
  t.FieldByName(QStringLiteral("codigo"))->SetAsString(produto[QStringLiteral("codigo")]);
  t.FieldByName(QStringLiteral("descricao"))->SetAsString(produto[QStringLiteral("descricao")]);
  t.FieldByName(QStringLiteral("unidade"))->SetAsString(produto[QStringLiteral("unidade")]);
  t.FieldByName(QStringLiteral("qtde"))->SetAsFloat(1);
  t.Post();
  return {true, {}};
}

namespace {
AvisoCaixa pergunta(const QString& Texto) { return {Texto, QStringLiteral("Responda-me"), QStringLiteral("?")}; }
}  // namespace

AvisoCaixa PerguntaEncerraSeriais(const TCaixaDb& Db) {
  const SessaoCaixa& S = Db.Sessao();
  if (seriaisPorProduto(S).isEmpty()) return {};
  return pergunta(S.Apelido() + QStringLiteral(", os seriais serão lançados na venda agora concorda ?"));
}

void EncerraSeriaisCaixa(TCaixaDb& Db, EstadoCaixa& Estado) {
  lancaSeriais(Db, Estado, QStringLiteral("S"), true);
  Db.Scroll(&Db.BalcaoMaq);
}

AvisoCaixa EfetivaSeriaisCaixa(TCaixaDb& Db, EstadoCaixa& Estado) {
  const SessaoCaixa& S = Db.Sessao();
  if (seriaisPorProduto(S).isEmpty())
    return {S.Apelido() + QStringLiteral(", não existem seriais para transferir, Verifique !!!")};
  lancaSeriais(Db, Estado, QStringLiteral("T"), false);
  AbreSeriaisCaixa(Db);
  return {};
}

AvisoCaixa PerguntaExcluiSerial(TCaixaDb& Db) {
  const SessaoCaixa& S = Db.Sessao();
  TZQuery& t = Db.SerialTmp;
  if (!t.Active() || t.IsEmpty()) return {};
  if (recibo::Txt(t, QStringLiteral("lancado")) == u"S")
    return {QStringLiteral("Não é possível excluir um Serial já lançado na Venda, será necessário fazer a exclusão "
                           "do ítem na Venda !!!"),
            QStringLiteral("Atenção"), QStringLiteral("ERRO")};
  return pergunta(S.Apelido() + QStringLiteral(", deseja realmente excluir o Serial [ ") +
                  recibo::Txt(t, QStringLiteral("codigofornecedor")) + QStringLiteral(" ] ?"));
}

void ExcluiSerialCaixa(TCaixaDb& Db) {
  TZQuery& t = Db.SerialTmp;
  if (t.Active() && !t.IsEmpty() && recibo::Txt(t, QStringLiteral("lancado")) != u"S") t.Delete();
}

AvisoCaixa PerguntaAbandonaSeriais(const TCaixaDb& Db) {
  const SessaoCaixa& S = Db.Sessao();
  return pergunta(S.Apelido() + QStringLiteral(", abortar o processo de inclusão dos sériais?"));
}

void AbandonaSeriaisCaixa(TCaixaDb& Db) {
  if (!Db.SerialTmp.Active()) AbreSeriaisCaixa(Db);
  TZQuery& t = Db.SerialTmp;
  for (t.First(); !t.Eof();) {
    const QString lancado = recibo::Txt(t, QStringLiteral("lancado"));
    if (lancado.isEmpty()) t.Delete();
    else t.Next();
  }
}

AvisoCaixa PerguntaExcluiItemCaixa(const TCaixaDb& Db) {
  const SessaoCaixa& S = Db.Sessao();
  const TZQuery& b = Db.BalcaoMaq;
  if (!b.Active() || b.IsEmpty()) return {};
  return pergunta(S.Apelido() + QStringLiteral(", deseja excluir o ítem [ ") +
                  Db.TextoDoItem(QStringLiteral("descricao")) + QStringLiteral(" ] ?"));
}

bool ExcluiItemCaixa(TCaixaDb& Db, const EstadoCaixa& Estado) {
  const SessaoCaixa& S = Db.Sessao();
  TZQuery& b = Db.BalcaoMaq;
  if (!b.Active() || b.IsEmpty()) return false;
  auto t = [&](const char* c) { return b.FieldByName(QString::fromLatin1(c))->AsString(); };
  auto n = [&](const char* c) {
    return FormatFloat(QStringLiteral("0.00"), b.FieldByName(QString::fromLatin1(c))->AsFloat());
  };
  const QString descricao = t("descricao");
  if (!Estado.PodeExcluirItem &&
      !LiberacaoSupervisor(QStringLiteral("Autorização para Excluir"), QStringLiteral("caixaexcluiritem"), QString(), 0,
                           0, 0, descricao))
    return false;
  const QString detalhe = QStringLiteral("Vendedor  =>") + t("vendedor") + QStringLiteral("\rCódido    =>") +
                          t("codigo") + QStringLiteral("\rDescrição =>") + descricao +
                          QStringLiteral("\rAcréscimo =>") + n("acrescimo") + QStringLiteral("\rDesconto  =>") +
                          n("desconto") + QStringLiteral("\rUnitário  =>") + n("precounitario") +
                          QStringLiteral("\rQtde      =>") + t("qtde") + QStringLiteral("\rTotal     =>") + n("total");
  // The last item of a quotation captured whole or in part: the quotation goes
  // back to its queue first, not with the sale; put back it could not be, the
  // item stays and the quotation is still held here, to be tried again.
  if (b.RecordCount() == 1 && !Db.CopiandoCaptura && !DevolveOrcamentoCapturado(S, Db.Venda, true)) return false;
  b.Delete();
  // The supermarket screen removes its items without the log entry.
  if (!Db.Visao() || Db.Visao()->Tela() != TelaCaixa::Mercado)
    GravaLog(AutorLogDaSessao(Db.Sessao()), QStringLiteral("Excluir Ítem"), detalhe);
  Db.SomaCaixa();
  // The captured document's items all taken off: the capture is over, and the
  // sale keyed next is no payment of that document, nor takes the discount,
  // observation (the envelope) and payment split the capture wrote on the
  // header row. Not so for a line the document's own copy takes off on its
  // way: the rest of it still comes.
  if (b.IsEmpty() && !Db.CopiandoCaptura) {
    const bool capturado = !Db.Venda.NumeroCapturado.isEmpty() || !Db.Venda.PagamentoCapturado.isEmpty();
    Db.Venda.LimpaCaptura();
    if (capturado)
      gravaCabecalho(S, QStringLiteral("tipovenda='',observacoes='',desconto=0,forma2='',forma3='',forma4='',"
                                       "pagamento1=0,pagamento2=0,pagamento3=0,pagamento4=0,q2=1,q3=1,q4=1,"
                                       "data2=null,data3=null,data4=null,banco='',agencia='',numerocheque=0,"
                                       "numerocartao='',p1=0,p2=0,p3=0,p4=0,p5=0,p6=0,p7=0,p8=0,p9=0,p10=0"));
  }
  if (b.IsEmpty() && !Db.MantemVendedorAoEsvaziar) {
    if (Db.Visao()) Db.Visao()->MostraLinha(QStringLiteral("  Caixa Livre"));
    if (!Db.caixabalcaovendedorclientefixo && Estado.VendedorPadrao.isEmpty()) {
      Db.Venda.Vendedor.clear();
      gravaCabecalho(S, QStringLiteral("vendedor=''"));
    }
  }
  return true;
}

ConsultaVendedor ConsultaVendedorCaixa(const TCaixaDb& Db) {
  const SessaoCaixa& S = Db.Sessao();
  const TVendaEmCurso& Venda = Db.Venda;
  ConsultaVendedor c;
  if (Db.caixabalcaovendedorclientefixo && !Venda.Vendedor.isEmpty()) {
    c.Recusa = {S.Apelido() + QStringLiteral(", não é possível alterar o vendedor, definido em configuração !!!"),
                QStringLiteral("Atenção"), QStringLiteral("ERRO")};
    return c;
  }
  c.Titulo = QStringLiteral("Definição do ") +
             (S.Config.titulovendedor.isEmpty() ? QStringLiteral("Vendedor") : S.Config.titulovendedor) +
             QStringLiteral(" atual [") +
             Venda.Vendedor + QStringLiteral(" ]");
  c.Filtro = QStringLiteral(" where (Demissao='' or Demissao is null) and (tipo=") + q(QStringLiteral("vendedor")) +
             QStringLiteral(" or tipo='' or tipo is null) and ") +
             (Db.VendedoresSemEmpresa ? QString(QStringLiteral("(Empresa=") + q(S.Empresa) +
                                                    QStringLiteral(" or empresa is null or empresa='')"))
                                      : QString(QStringLiteral("Empresa=") + q(S.Empresa)));
  return c;
}

void DefineVendedorCaixa(TCaixaDb& Db, const QString& Escolhido) {
  if (Escolhido.isEmpty()) return;
  Db.Venda.Vendedor = Escolhido;
  gravaCabecalho(Db.Sessao(), QStringLiteral("vendedor=") + q(Escolhido));
}

namespace {
// The client's credit left less the sale: PnSaldo's text and the sale's
// SaldoCliente with ExibirLimite and a credit above 0, else empty.
QString saldoDoClienteNoCaixa(TCaixaDb& Db, const EstadoCaixa& Estado, Currency CreditoDisponivel) {
  const Currency credito = CreditoDisponivel;
  if (!Estado.ExibirLimite || credito <= 0) {
    Db.Venda.SaldoCliente.reset();
    return QString();
  }
  const Currency saldo = credito - Db.Venda.TotalCaixa();
  Db.Venda.SaldoCliente = ArredondaDinheiro(saldo);
  Db.Venda.TotalNoSaldo = Db.Venda.TotalCaixa();
  return QStringLiteral("Saldo = ") + TextoDinheiro(saldo);
}
}  // namespace

QString DefineClienteCaixa(TCaixaDb& Db, EstadoCaixa& Estado, const QString& Cliente, const QString& Vendedor,
                           const QString& TipoPreco, Currency CreditoDisponivel) {
  if (Cliente.trimmed().isEmpty()) return QString();
  Db.Venda.Cliente = Cliente;
  gravaCabecalho(Db.Sessao(), QStringLiteral("vendedor=") + q(Vendedor) + QStringLiteral(",tipopreco=") + q(TipoPreco) +
                                  QStringLiteral(",cliente=") + q(Cliente));
  if (Estado.UsarVendedorCliente) Db.Venda.Vendedor = Vendedor;
  carregaClienteCaixa(Db.Sessao(), Estado, Cliente);
  // The credit the customer window gives, as it shows it.
  return saldoDoClienteNoCaixa(Db, Estado, CreditoDisponivel);
}

QString SaldoAposCapturaCaixa(TCaixaDb& Db, const EstadoCaixa& Estado) {
  const QString cliente = Db.Venda.Cliente.trimmed();
  if (cliente.isEmpty()) return saldoDoClienteNoCaixa(Db, Estado, Currency());
  return saldoDoClienteNoCaixa(Db, Estado,
                               LeCreditoCliente(Db.Sessao().Rede, cliente, Db.Sessao().Empresa).Disponivel.value_or(Currency()));
}

bool AbreGavetaCaixa(const SessaoCaixa& S) {
  if (!S.Config.ConfigLocalAtiva(QStringLiteral("GavetaNaoFiscal"))) return false;
  GravaLog(AutorLogDaSessao(S), QStringLiteral("Gaveta de dinheiro Aberta"),
           QStringLiteral(" Caixa = ") + S.Maquina + QStringLiteral(" Operador=") + S.Apelido());
  TCaixaImpressao impressao(S);
  impressao.AbrirGavetaNaoFiscal(S.Config.CaixaPapel);
  impressao.FormClose();
  return true;
}

AvisoCaixa PerguntaFecharArquivos(TCaixaDb& Db, const EstadoCaixa& Estado, const QString& Modo) {
  const SessaoCaixa& S = Db.Sessao();
  TZQuery& b = Db.BalcaoMaq;
  if (b.State() == dsInsert) b.Cancel();
  if (Modo != u"?" || !b.Active() || b.IsEmpty()) return {};
  if (!Estado.PodeAbortarVenda)
    return {S.Apelido() + QStringLiteral(", você não tem Direito a Sair do Caixa com Vendas Pendentes, Exclua os "
                                         "Itens individualmente ou Conclua a Venda.")};
  return pergunta(S.Apelido() +
                  QStringLiteral(", Foram feitos lançamentos porém não foi concluído a venda. A venda só é concluída "
                                 "com a efetivação do pagamento e em seguida o Sistema gera e emite a nota de venda ou "
                                 "Cupom Fiscal (Configuravel). Se você optar por sair todos os itens desta venda serão "
                                 "excluídos. Deseja sair deste módulo ?"));
}

bool FecharArquivos(TCaixaDb& Db, EstadoCaixa& Estado, bool OperadorVendedor) {
  const SessaoCaixa& S = Db.Sessao();
  TZQuery& b = Db.BalcaoMaq;
  if (b.State() == dsInsert) b.Cancel();
  if (b.Active() && !b.IsEmpty()) {
    // The sale dropped unpaid: a captured quotation goes back to its queue,
    // not with its items; put back it could not be, the till stays open with
    // the sale as it is and the quotation held, to be tried again.
    if (!DevolveOrcamentoCapturado(S, Db.Venda, true)) return false;
    // This workstation's items in progress only: the stored lines and the other
    // workstations' items keep theirs.
    ExcluiGradesEmCurso(S);
    if (S.Config.TemSerie) {
      for (b.First(); !b.Eof(); b.Next()) {
        const QString serial = recibo::Txt(b, QStringLiteral("codigofornecedor"));
        if (serial.trimmed().isEmpty()) continue;
        if (recibo::Txt(b, QStringLiteral("tipo")) == u"D") {
          // The returned serial of this line's product and company only: the
          // same barcode of another product or company stays in stock.
          const QString empresa = recibo::Txt(b, QStringLiteral("empresa")).trimmed();
          ExecutaSqlLancamento(QStringLiteral("delete from serie where codigobarra=:s and codigo=:c and empresa=:e"),
                               {{QStringLiteral("s"), serial},
                                {QStringLiteral("c"), recibo::Txt(b, QStringLiteral("codigo"))},
                                {QStringLiteral("e"), empresa.isEmpty() ? S.Empresa : empresa}},
                               S.Rede);
          continue;
        }
        // A serial typed for a sale was never taken out of the stock: only
        // one missing there goes back.
        Db.devolveSerial(serial, recibo::Txt(b, QStringLiteral("codigo")));
      }
    }
    b.Close();
    LimparDados(S, Estado, Db.Venda, OperadorVendedor);
  }
  return true;
}

void ApagaSobrasTefCaixa() {
  for (const char* arquivo : {"\\result.001", "\\tef_dial\\resp\\intpos.999", "\\tef_dial\\req\\intpos.001",
                              "\\tef_dial\\resp\\Ativo.001", "\\tef_dial\\resp\\intpos.001"})
    QFile::remove(CaminhoPrograma(QString::fromLatin1(arquivo)));
}

ArgumentosPagamento ArgumentosPagamentoCaixa(const TCaixaDb& Db, const EstadoCaixa& Estado, const QString& NumeroPainel,
                                             bool NumeroVisivel, bool FarmaciaPopular) {
  const TVendaEmCurso& Venda = Db.Venda;
  ArgumentosPagamento a;
  a.Cliente = Venda.Cliente;
  a.Vendedor = Venda.Vendedor;
  a.Total = Venda.TotalCaixa();
  a.Captura = Estado.Captura;
  a.NumeroPainel = NumeroPainel;
  a.NumeroDocumento = Venda.NumeroCapturado;
  if (Venda.OrcamentoCapturado) a.RecnoCapturado = Venda.OrcamentoCapturado->RecnoCabecalho();
  a.DataCaptura = AgoraServidor(Db.Sessao().Rede).DataTexto;
  a.FarmaciaPopular = FarmaciaPopular;
  a.NumeroVisivel = NumeroVisivel;
  a.PagamentoDesconto = Db.PagamentoDesconto;
  a.CaixaDescontoTotalVisivel = Db.caixadescontototalvisivel;
  a.CaixaNumeroEnvelopeObriga = Db.caixanumeroenvelopeobriga;
  a.Delivery = Db.Delivery;
  a.RestricaoPreco = Db.FormaPagamentoCadastrada;
  a.RecebeVendaFutura = Db.recebevendafutura;
  a.CalculadoraVisivel = Db.CalculadoraVisivel;
  a.PromocaoDesconto = Db.PromocaoDesconto;
  a.CaixaEmitirOrcamento = Db.caixaemitirorcamento;
  a.FormaPagamentoObrigatorio = Db.FormaPagamentoObrigatorio;
  a.LancarAutomatico = Db.LancarAutomatico;
  a.PerguntaImprimeSimples = Db.PerguntaImprimeSimples;
  a.ImprimirDelivery = Db.ImprimirDelivery;
  a.EnviarPagamentosAvista = Db.EnviarPagamentosAvista;
  a.FormasPrazo = Db.FormasComPrazo;
  a.FormasDias = Db.FormaPagamentoDias;
  a.FormasSenha = Db.FormaPagamentoSenha;
  a.FormasPessoaFisica = Db.FormaPagamentoPessoaFisica;
  a.PagamentoExcessao = Db.PagamentoExcessao;
  a.PerLiberacaoLimiteCredito = Db.PerLiberacaoLimiteCredito;
  a.ClientePadrao = Estado.ClientePadrao;
  a.FormaPagamentoCliente = Estado.FormaPagamentoCliente;
  a.Sessao = Db.Sessao();
  a.ProximoCabecalho = TVendaEmCurso::CabecalhoSeguinte{
      Estado.ClientePadrao, vendedorInicial(a.Sessao, Estado, Db.CaixaOperadorVendedor), false};
  return a;
}
