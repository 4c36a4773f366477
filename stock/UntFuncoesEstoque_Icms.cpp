// The ICMS of an item (rate, ST rate, MVA, base reduction and presumed margin by
// the customer's or supplier's state), the tax code's short description and the
// test for service items of a company of Bahia.
#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

QString ColunaPrecoCliente;

namespace {

const QString& tiposVenda() {
  static const QString s = QStringLiteral(
      "Venda,Venda Consignada,Locação,Desenvolvimento,Pedido Cliente,Saída Interna,Devolução do Cliente,Pré-Pedido,"
      "Nova Versão,Transferência Saída,Orçamento,Perdas,Ordem de Serviço,Adesão");
  return s;
}

bool zero(const QString& t) { return TextoParaDecimal(t) == 0; }

void naoCadastrado(bool aviso, const QString& estado) {
  if (aviso)
    MostraMensagem(apelido() + QStringLiteral(" o estado [ ") + estado +
                       QStringLiteral(" ] não está cadastrado, não posso definir ICMS verifique !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

}  // namespace

QString DescricaoTributo(const QString& Empresa, const QString& Codigo) {
  Registro t = registro(QStringLiteral("select recno,icms,reducao from tributo where empresa=") + q(Empresa) +
                        QStringLiteral(" and codigo=") + q(Codigo));
  if (t.vazio())
    t = registro(QStringLiteral("select recno,icms,reducao from tributo where codigo=") + q(Codigo) +
                 QStringLiteral(" limit 0,1"));
  if (t.vazio()) return QStringLiteral("[-](-)");
  return u'[' + t[QStringLiteral("reducao")] + QStringLiteral("](") + t[QStringLiteral("icms")] + u')';
}

IcmsItem ValoresIcmsItem(const QString& Empresa, const QString& Codigo, const QString& Cliente,
                         const QString& TipoMovimento, bool Aviso) {
  QString st, margem, icms, estado, mva, reducao, interestadual;
  const Registro fiscal = registro(
      QStringLiteral("select cfopnfcecab,nfcencmpadraovenda,nfcecstpadraovenda from empresa inner join configfiscal on "
                     "configfiscal.id_empresa=empresa.recno where empresa.descricao=") +
      q(Empresa));
  const QString siglaEmpresa = valor(QStringLiteral("select siglaestado from empresa where descricao=") + q(Empresa));
  const bool simples = ConfigRedeAtiva(QStringLiteral("empresasimplesnacional"), Empresa);
  const bool venda = !TipoMovimento.isEmpty() && tiposVenda().contains(TipoMovimento);
  const bool orcamento = TipoMovimento == QStringLiteral("Orçamento");
  bool consumidorFinal = false;
  if (!venda) {
    estado = valor(QStringLiteral("select estado from fornec where fantasia=") + q(Cliente));
  } else {
    const Registro c = registro(QStringLiteral("select recno,preco,Estado,cgc,cpf,contribuinte,inscricaoestadual from "
                                               "cliente where fantasia=") +
                                q(Cliente));
    if (!c.vazio()) {
      estado = c[QStringLiteral("estado")];
      ColunaPrecoCliente = c[QStringLiteral("preco")];
      const QString cnpj = SoNumeros(c[QStringLiteral("cgc")]);
      const QString documento = cnpj.isEmpty() ? SoNumeros(c[QStringLiteral("cpf")]) : cnpj;
      const QString contribuinte = c[QStringLiteral("contribuinte")];
      bool ieComDigito = false;
      for (const QChar ch : c[QStringLiteral("inscricaoestadual")])
        if (ch.isDigit()) ieComDigito = true;
      if (c[QStringLiteral("inscricaoestadual")].toUpper().contains(QLatin1String("ISENTO"))) ieComDigito = true;
      consumidorFinal = (contribuinte == QLatin1String("F") || contribuinte.isEmpty()) &&
                        (documento.size() == 11 || (documento.size() == 14 && !ieComDigito));
    }
  }
  if (consumidorFinal) {
    const QString codigoEstado = valor(QStringLiteral("select codigo from estado where descricao=") + q(estado));
    if (codigoEstado != siglaEmpresa)
      interestadual = valor(QStringLiteral("select picmsinter from estado where codigo=") + q(siglaEmpresa));
  }
  const QString colunasProduto = QStringLiteral("tributariasimples,CobrarIcmsSN,tributaria,mva,icms,reducaobase");
  const QString chave = QStringLiteral(" from estoque where") + chaveProduto(Codigo, Empresa);
  if (!venda) {
    const Registro e = registro(QStringLiteral("select recno,icmscompra from estado where descricao=") + q(estado));
    if (!e.vazio()) {
      if (e.num(QStringLiteral("icmscompra")) > 0) icms = e[QStringLiteral("icmscompra")];
      else if (Aviso)
        MostraMensagem(apelido() + QStringLiteral(" o Icms de compra do estado [ ") + estado +
                           QStringLiteral(" ] está zerado verifique !!!"),
                       QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    } else {
      naoCadastrado(Aviso, estado);
    }
    if (TipoMovimento == QLatin1String("Compra")) {
      const Registro p = registro(QStringLiteral("select ") + colunasProduto + chave);
      mva = p[QStringLiteral("mva")];
      reducao = p[QStringLiteral("reducaobase")];
      icms = p[QStringLiteral("icms")];
      if (zero(reducao)) {
        QString codigoTributo = p[QStringLiteral("tributaria")];
        if (simples)
          codigoTributo = PrimeiroPreenchido(p[QStringLiteral("tributariasimples")], p[QStringLiteral("tributaria")]);
        const QString d = DescricaoTributo(Empresa, codigoTributo);
        if (!d.startsWith(QLatin1String("[-"))) reducao = entre(d, u'[', u']');
      }
    }
  } else {
    const Registro p = registro(QStringLiteral("select tributariasimples,CobrarIcmsSN,CobrarIcms,mva,"
                                               "CobrarIcmsSubstituicao,reducaoicmssubstituicao,ncm,tipoproduto") +
                                chave);
    const QString ncmPadrao = fiscal[QStringLiteral("nfcencmpadraovenda")];
    if (p[QStringLiteral("tipoproduto")].toLower() == QLatin1String("produto") &&
        p[QStringLiteral("ncm")].size() != 8 && !ncmPadrao.isEmpty())
      ExecutaSql(QStringLiteral("update estoque set ncm=") + q(ncmPadrao) + QStringLiteral(" where empresa=") +
                     q(Empresa) + QStringLiteral(" and codigo=") + q(Codigo),
                 rede(), false);
    mva = p[QStringLiteral("mva")];
    const bool cobraSt = p[QStringLiteral("cobraricmssubstituicao")] == QLatin1String("T");
    if (cobraSt) st = p[QStringLiteral("reducaoicmssubstituicao")];
    const Registro e = registro(QStringLiteral("select recno,IcmsSubstituicao,MargemLucroPresumida,IcmsVenda from "
                                               "estado where descricao=") +
                                q(estado));
    if (!e.vazio()) {
      if (cobraSt && zero(st) && zero(e[QStringLiteral("icmssubstituicao")]) && Aviso)
        MostraMensagem(apelido() + QStringLiteral(" o Icms substituição do estado [ ") + estado +
                           QStringLiteral(" ] está zerado verifique !!!"),
                       QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      if (cobraSt && zero(st)) st = e[QStringLiteral("icmssubstituicao")];
      if (!orcamento) margem = e[QStringLiteral("margemlucropresumida")];
    }
    const QString simplesProduto = p[QStringLiteral("tributariasimples")];
    if ((p[QStringLiteral("cobraricms")] == QLatin1String("T") && simplesProduto.isEmpty()) ||
        (p[QStringLiteral("cobraricmssn")] == QLatin1String("T") && !simplesProduto.isEmpty())) {
      if (ConfigRedeAtiva(QStringLiteral("icmsvendaestadocliente"), Empresa)) {
        if (!e.vazio()) icms = e[QStringLiteral("icmsvenda")];
        else naoCadastrado(Aviso, estado);
      }
      const Registro t = registro(QStringLiteral("select ") + colunasProduto + chave);
      mva = t[QStringLiteral("mva")];
      icms = t[QStringLiteral("icms")];
      reducao = t[QStringLiteral("reducaobase")];
      const QString codigoSimples = t[QStringLiteral("tributariasimples")];
      const QString codigoTributo =
          PrimeiroPreenchido(t[QStringLiteral("tributaria")], fiscal[QStringLiteral("nfcecstpadraovenda")]);
      if (t[QStringLiteral("tributaria")].isEmpty() && !codigoTributo.isEmpty())
        ExecutaSql(QStringLiteral("update estoque set tributaria=") + q(codigoTributo) +
                       QStringLiteral(" where empresa=") + q(Empresa) + QStringLiteral(" and codigo=") + q(Codigo),
                   rede(), false);
      const auto daDescricao = [&](const QString& codigo, QChar abre, QChar fecha) {
        const QString d = DescricaoTributo(Empresa, codigo);
        return d.startsWith(QLatin1String("[-")) ? QString() : entre(d, abre, fecha);
      };
      if (zero(icms) && codigoSimples.isEmpty() && !simples && !codigoTributo.isEmpty())
        icms = PrimeiroPreenchido(interestadual, daDescricao(codigoTributo, u'(', u')'));
      if (zero(reducao))
        reducao = daDescricao(simples ? PrimeiroPreenchido(codigoSimples, codigoTributo) : codigoTributo, u'[', u']');
      if (zero(icms)) {
        if (simples) {
          icms = PrimeiroPreenchido(interestadual,
                                    daDescricao(PrimeiroPreenchido(codigoSimples, codigoTributo), u'(', u')'));
        } else {
          if (!codigoTributo.isEmpty())
            icms = PrimeiroPreenchido(interestadual, daDescricao(codigoTributo, u'(', u')'));
          if (zero(icms)) {
            if (!e.vazio()) icms = e[QStringLiteral("icmsvenda")];
            else naoCadastrado(Aviso, estado);
          }
        }
      }
    }
  }
  IcmsItem r;
  r.IcmsSubstituicao = st;
  r.LucroPresumido = orcamento ? QString() : margem;
  r.Icms = icms;
  r.Mva = mva;
  r.ReducaoBase = reducao;
  return r;
}

void CalculaIcmsItem(const QString& Recno, const QString& Empresa, const QString& Codigo, const QString& Cliente,
                     const QString& TipoMovimento, bool Calcula, bool Aviso) {
  if (!Calcula) return;
  const IcmsItem v = ValoresIcmsItem(Empresa, Codigo, Cliente, TipoMovimento, Aviso);
  ExecutaSql(QStringLiteral("update vendadet set IcmsSubstituicao=") + n(v.IcmsSubstituicao) +
                 QStringLiteral(",LucroPresumido=") + n(v.LucroPresumido) + QStringLiteral(",Icms=") + n(v.Icms) +
                 QStringLiteral(",mva=") + n(v.Mva) + QStringLiteral(",ReducaoBase=") + n(v.ReducaoBase) +
                 QStringLiteral(" where recno=") + q(Recno),
             rede(), true);
}

bool TemServicoBahia(const QString& Empresa, const QString& Numero) {
  const QString itens = Numero.contains(QLatin1String("OS")) ? QStringLiteral("osdet") : QStringLiteral("vendadet");
  return !valor(QStringLiteral("select estoque.codigo from ") + itens +
                QStringLiteral(" inner join estoque on estoque.empresa=") + itens +
                QStringLiteral(".empresa and estoque.codigo=") + itens +
                QStringLiteral(".codigo and estoque.tipoproduto='Serviço' inner join empresa on empresa.descricao=") +
                itens + QStringLiteral(".empresa and locate(siglaestado,'BA')>0  where ") + itens +
                QStringLiteral(".empresa=") + q(Empresa) + QStringLiteral(" and ") + itens +
                QStringLiteral(".numero=") + q(Numero) + QStringLiteral(" limit 1"))
              .isEmpty();
}
