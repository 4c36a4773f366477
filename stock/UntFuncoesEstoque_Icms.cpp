// The ICMS of an item (rate, ST rate, MVA, base reduction and presumed margin by
// the customer's or supplier's state), the tax code's short description and the
// test for service items of a company of Bahia.
#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

// Works out the tax values of a document item from several sources: the product, the tax code's
// row, the company's defaults and the state table. ValoresIcmsItem walks these sources and keeps
// each value as text to the end, so that "nothing found" stays apart from zero; CalculaIcmsItem
// stores its result on a sale line. Callers may pass a LeituraFiscal to share reads, and a product
// column filled here is then reported to it. Besides returning values, a sale-type calculation
// sets the global ColunaPrecoCliente from the customer found and may write company defaults into
// the product.
QString ColunaPrecoCliente;

namespace {

// One text, not a list: the caller looks for the movement type inside it with a case-sensitive
// contains. A new type containing or contained in one of these names must be checked against that
// test.
const QString& tiposVenda() {
  static const QString s = QStringLiteral(
      "Venda,Venda Consignada,Locação,Desenvolvimento,Pedido Cliente,Saída Interna,Devolução do Cliente,Pré-Pedido,"
      "Nova Versão,Transferência Saída,Orçamento,Perdas,Ordem de Serviço,Adesão");
  return s;
}

// Compares as a number, so the way a column spells its zero does not matter.
bool zero(const QString& t) { return TextoParaDecimal(t) == 0; }

// Only tells the user, and only when aviso is set; the caller goes on with whatever rate it has so
// far.
void naoCadastrado(bool aviso, const QString& estado) {
  if (aviso)
    MostraMensagem(apelido() + QStringLiteral(" o estado [ ") + estado +
                       QStringLiteral(" ] não está cadastrado, não posso definir ICMS verifique !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

// DescricaoTributo, its rows read once when Leitura is given.
QString descricaoTributo(const QString& Empresa, const QString& Codigo, LeituraFiscal* Leitura) {
  const Registro t = tributoLido(QStringLiteral("recno,icms,reducao"), Empresa, Codigo, Leitura);
  // The dashes keep the shape of a found row, and callers recognise a missing code by the leading
  // "[-". A row with reduction 33.33 and rate 18 gives "[33.33](18)", from which the square
  // brackets yield the reduction and the round ones the rate. Changing this format breaks those
  // callers.
  if (t.vazio()) return QStringLiteral("[-](-)");
  return u'[' + t[QStringLiteral("reducao")] + QStringLiteral("](") + t[QStringLiteral("icms")] + u')';
}

// A product column the item's company default fills (the NCM, the tax
// situation), written only while the column still breaks the rule Ainda that
// called for it (its condition on the stored row): another workstation may
// have typed the product's own since this item read it. The value the product
// holds afterwards: the default when this write took it, else the one stored
// now (the default when none). A failure outside a posting leaves the product
// and the default serves the item, as a posting's failure undoes it.
QString preencheProduto(const QString& Coluna, const QString& Ainda, const QString& Padrao, const QString& Codigo,
                        const QString& Empresa, LeituraFiscal* Leitura) {
  // Kept apart from p because the read further down has no :padrao to bind.
  const ParametrosSql chave = {{QStringLiteral("empresa"), Empresa}, {QStringLiteral("codigo"), Codigo}};
  ParametrosSql p = chave;
  p.append({QStringLiteral("padrao"), Padrao});
  // Coluna and Ainda become part of the statement itself, since a column name or a condition
  // cannot be bound; callers must pass fixed SQL text, as those below do, and never a value read
  // from data.
  const QString sql = QStringLiteral("update estoque set ") + Coluna +
                      QStringLiteral("=:padrao where empresa=:empresa and codigo=:codigo and ") + Ainda;
  qint64 escritas = 0;
  // Within a posting the error must reach the caller: swallowed here, the posting would carry on
  // after a failed statement.
  if (EmLancamento(rede())) {
    escritas = ExecutaSqlLancamentoContando(sql, p, rede());
  } else {
    try {
      escritas = ExecutaSqlLancamentoContando(sql, p, rede());
    } catch (const EDatabaseError&) {
      // Leaves before produtoMudou, because the stored product did not change and the kept reads
      // still match it.
      return Padrao;
    }
  }
  QString agora = Padrao;
  // No row written usually means the column stopped meeting Ainda after the item read it. The
  // locking read then fetches the row as last committed; a plain read inside a transaction could
  // still show the older snapshot.
  if (escritas == 0) {
    const QList<Registro> r = registros(QStringLiteral("select ") + Coluna +
                                            QStringLiteral(" as valor from estoque where empresa=:empresa and codigo=:codigo "
                                                           "lock in share mode"),
                                        chave, rede());
    if (!r.isEmpty() && !r.first()[QStringLiteral("valor")].isEmpty()) agora = r.first()[QStringLiteral("valor")];
  }
  // Needed in both outcomes, whether this write or another workstation changed the column: the
  // caller's kept copy of the product was read earlier and may hold the old value.
  produtoMudou(Leitura, Codigo, Empresa, Coluna, agora);
  return agora;
}

}  // namespace

QString DescricaoTributo(const QString& Empresa, const QString& Codigo) {
  return descricaoTributo(Empresa, Codigo, nullptr);
}

// Accepts the code with or without its origin digit: "201" is looked up as "201" and "0201", while
// "20" or "0201" is looked up only as typed. No company is tested, so a row of any store is
// enough.
bool TributoCadastradoNoLancamento(TZConnection* Rede, const QString& Codigo) {
  const QString c = Codigo.trimmed();
  const QString comOrigem = c.size() == 3 && SoNumeros(c) == c ? u'0' + c : c;
  TZQuery q(Rede);
  // The shared lock reads the current row and, inside a transaction, keeps others from changing or
  // deleting it until the posting ends.
  AbreConsultaParametros(&q, Rede,
                         QStringLiteral("select recno from tributo where codigo in (:c,:o) limit 1 lock in share mode"),
                         {{QStringLiteral("c"), c}, {QStringLiteral("o"), comOrigem}});
  return !q.IsEmpty();
}

IcmsItem ValoresIcmsItem(const QString& Empresa, const QString& Codigo, const QString& Cliente,
                         const QString& TipoMovimento, bool Aviso, LeituraFiscal* Leitura) {
  // An empty text means that no source gave the value. A branch that does not apply simply leaves
  // its text empty, and the conversion at the end turns that into "no value".
  QString st, margem, icms, estado, mva, reducao, interestadual;
  const Registro fiscal = lido(
      QStringLiteral("select cfopnfcecab,nfcencmpadraovenda,nfcecstpadraovenda from empresa inner join configfiscal on "
                     "configfiscal.id_empresa=empresa.recno where empresa.descricao=") +
          q(Empresa),
      Leitura);
  const QString siglaEmpresa = empresaLida(QStringLiteral("siglaestado"), Empresa, Leitura)[QStringLiteral("siglaestado")];
  const bool simples = configLida(QStringLiteral("empresasimplesnacional"), Empresa, Leitura);
  // The empty type needs its own test because every text contains the empty one; without it a
  // movement with no type would count as a sale and look for a customer instead of a supplier.
  const bool venda = !TipoMovimento.isEmpty() && tiposVenda().contains(TipoMovimento);
  const bool orcamento = TipoMovimento == QStringLiteral("Orçamento");
  bool consumidorFinal = false;
  if (!venda) {
    estado = valorLido(QStringLiteral("select estado from fornec where fantasia=") + q(Cliente) +
                           DaEmpresaPrimeiro(Empresa),
                       Leitura);
  } else {
    const Registro c =
        clienteLido(QStringLiteral("recno,preco,Estado,cgc,cpf,contribuinte,inscricaoestadual"), Cliente, Empresa,
                    Leitura);
    if (!c.vazio()) {
      estado = c[QStringLiteral("estado")];
      ColunaPrecoCliente = c[QStringLiteral("preco")];
      const QString cnpj = SoNumeros(c[QStringLiteral("cgc")]);
      // The CNPJ goes before the CPF, so a customer holding both is judged by the 14-digit rule
      // below.
      const QString documento = cnpj.isEmpty() ? SoNumeros(c[QStringLiteral("cpf")]) : cnpj;
      const QString contribuinte = c[QStringLiteral("contribuinte")];
      bool ieComDigito = false;
      for (const QChar ch : c[QStringLiteral("inscricaoestadual")])
        if (ch.isDigit()) ieComDigito = true;
      if (c[QStringLiteral("inscricaoestadual")].toUpper().contains(QLatin1String("ISENTO"))) ieComDigito = true;
      // An 11-digit document is a final consumer whatever its state registration says; a 14-digit
      // one only when the registration has no digit and does not say ISENTO. In both cases the
      // contribuinte field must be "F" or empty.
      consumidorFinal = (contribuinte == QLatin1String("F") || contribuinte.isEmpty()) &&
                        (documento.size() == 11 || (documento.size() == 14 && !ieComDigito));
    }
  }
  if (consumidorFinal) {
    // The customer holds the state's description and the company its code, so the description is
    // translated before the two are compared. The interstate rate then comes from the company's
    // own state row, not the customer's.
    const QString codigoEstado =
        valorLido(QStringLiteral("select codigo from estado where descricao=") + q(estado), Leitura);
    if (codigoEstado != siglaEmpresa)
      interestadual = valorLido(QStringLiteral("select picmsinter from estado where codigo=") + q(siglaEmpresa), Leitura);
  }
  const QString colunasProduto = QStringLiteral("tributariasimples,CobrarIcmsSN,tributaria,mva,icms,reducaobase");
  const auto produto = [&](const QString& colunas) { return produtoLido(colunas, Codigo, Empresa, Leitura); };
  if (!venda) {
    const Registro e = lido(QStringLiteral("select recno,icmscompra from estado where descricao=") + q(estado), Leitura);
    if (!e.vazio()) {
      if (e.num(QStringLiteral("icmscompra")) > 0) icms = e[QStringLiteral("icmscompra")];
      else if (Aviso)
        MostraMensagem(apelido() + QStringLiteral(" o Icms de compra do estado [ ") + estado +
                           QStringLiteral(" ] está zerado verifique !!!"),
                       QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    } else {
      naoCadastrado(Aviso, estado);
    }
    // For a purchase the product's own rate replaces the state's purchase rate read above, even
    // when it is empty. The state's rate therefore stands only for the other movements that are
    // not sales.
    if (TipoMovimento == QLatin1String("Compra")) {
      const Registro p = produto(colunasProduto);
      mva = p[QStringLiteral("mva")];
      reducao = p[QStringLiteral("reducaobase")];
      icms = p[QStringLiteral("icms")];
      if (zero(reducao)) {
        QString codigoTributo = p[QStringLiteral("tributaria")];
        // A Simples company's reduction is looked up by the product's Simples code first, and by
        // the ordinary code only when the product has none.
        if (simples)
          codigoTributo = PrimeiroPreenchido(p[QStringLiteral("tributariasimples")], p[QStringLiteral("tributaria")]);
        const QString d = descricaoTributo(Empresa, codigoTributo, Leitura);
        if (!d.startsWith(QLatin1String("[-"))) reducao = entre(d, u'[', u']');
      }
    }
  } else {
    const Registro p = produto(QStringLiteral(
        "tributariasimples,CobrarIcmsSN,CobrarIcms,mva,CobrarIcmsSubstituicao,reducaoicmssubstituicao,ncm,"
        "tipoproduto"));
    const QString ncmPadrao = fiscal[QStringLiteral("nfcencmpadraovenda")];
    // The returned NCM is not used, as nothing in this calculation depends on it; the call is
    // there for its effect on the stored product. Without a company default the product stays as
    // it is.
    if (p[QStringLiteral("tipoproduto")].toLower() == QLatin1String("produto") &&
        p[QStringLiteral("ncm")].size() != 8 && !ncmPadrao.isEmpty()) {
      // A product another workstation made a service meanwhile takes none.
      preencheProduto(QStringLiteral("ncm"),
                      QStringLiteral("char_length(coalesce(ncm,''))<>8 and lower(tipoproduto)='produto'"), ncmPadrao,
                      Codigo, Empresa, Leitura);
    }
    mva = p[QStringLiteral("mva")];
    const bool cobraSt = p[QStringLiteral("cobraricmssubstituicao")] == QLatin1String("T");
    // When the product does not charge ST, st stays empty and the state's ST rate is neither used
    // nor warned about.
    if (cobraSt) st = p[QStringLiteral("reducaoicmssubstituicao")];
    // A customer without a state has no state row to read (in a posting: not asked).
    const Registro e =
        Leitura && estado.trimmed().isEmpty()
            ? Registro()
            : lido(QStringLiteral("select recno,IcmsSubstituicao,MargemLucroPresumida,IcmsVenda from estado where "
                                  "descricao=") +
                       q(estado),
                   Leitura);
    if (!e.vazio()) {
      // Must come before the next line, which overwrites st: the warning is for the case where
      // both the product's and the state's ST rates are zero.
      if (cobraSt && zero(st) && zero(e[QStringLiteral("icmssubstituicao")]) && Aviso)
        MostraMensagem(apelido() + QStringLiteral(" o Icms substituição do estado [ ") + estado +
                           QStringLiteral(" ] está zerado verifique !!!"),
                       QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      if (cobraSt && zero(st)) st = e[QStringLiteral("icmssubstituicao")];
      if (!orcamento) margem = e[QStringLiteral("margemlucropresumida")];
    }
    const QString simplesProduto = p[QStringLiteral("tributariasimples")];
    // The product's Simples code decides which flag counts: CobrarIcms without one, CobrarIcmsSN
    // with one, whatever the company's regime. When the flag that counts is not "T", rate and
    // reduction stay empty and only the MVA, ST and margin are returned.
    if ((p[QStringLiteral("cobraricms")] == QLatin1String("T") && simplesProduto.isEmpty()) ||
        (p[QStringLiteral("cobraricmssn")] == QLatin1String("T") && !simplesProduto.isEmpty())) {
      if (configLida(QStringLiteral("icmsvendaestadocliente"), Empresa, Leitura)) {
        if (!e.vazio()) icms = e[QStringLiteral("icmsvenda")];
        else naoCadastrado(Aviso, estado);
      }
      const Registro t = produto(colunasProduto);
      mva = t[QStringLiteral("mva")];
      icms = t[QStringLiteral("icms")];
      reducao = t[QStringLiteral("reducaobase")];
      const QString codigoSimples = t[QStringLiteral("tributariasimples")];
      QString codigoTributo =
          PrimeiroPreenchido(t[QStringLiteral("tributaria")], fiscal[QStringLiteral("nfcecstpadraovenda")]);
      // The result is taken back because another workstation may have typed a code meanwhile; the
      // rate and reduction below must follow the code the product really holds.
      if (t[QStringLiteral("tributaria")].isEmpty() && !codigoTributo.isEmpty())
        codigoTributo = preencheProduto(QStringLiteral("tributaria"), QStringLiteral("coalesce(tributaria,'')=''"),
                                        codigoTributo, Codigo, Empresa, Leitura);
      const auto daDescricao = [&](const QString& codigo, QChar abre, QChar fecha) {
        const QString d = descricaoTributo(Empresa, codigo, Leitura);
        // Turns the missing-row marker into an empty text, so a dash is never taken for a rate or
        // a reduction.
        return d.startsWith(QLatin1String("[-")) ? QString() : entre(d, abre, fecha);
      };
      // Reached only when the product has no rate of its own. A final consumer's interstate rate
      // goes before the tax code's rate. A product with a Simples code, or a Simples company,
      // waits for the second pass below, which chooses the code differently.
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
          // Last resort, for companies outside Simples only. With product rate 0, no interstate
          // rate, a tax code described as "[0](0)" and a state sale rate of 18, the item ends with
          // 18; a Simples company in the same position keeps 0.
          if (zero(icms)) {
            if (!e.vazio()) icms = e[QStringLiteral("icmsvenda")];
            else naoCadastrado(Aviso, estado);
          }
        }
      }
    }
  }
  // The values as their columns' texts (or a tax code's description) gave them.
  const auto numero = [](const QString& t) {
    // Keeps "none" and "zero" apart for callers: a blank text gives no value, while "0" gives a
    // value of zero.
    return t.trimmed().isEmpty() ? std::optional<double>() : std::optional<double>(TextoParaDecimal(t));
  };
  IcmsItem r;
  r.IcmsSubstituicao = numero(st);
  if (!orcamento) r.LucroPresumido = numero(margem);
  r.Icms = numero(icms);
  r.Mva = numero(mva);
  r.ReducaoBase = numero(reducao);
  return r;
}

void CalculaIcmsItem(const QString& Recno, const QString& Empresa, const QString& Codigo, const QString& Cliente,
                     const QString& TipoMovimento, bool Calcula, bool Aviso) {
  // Returns before anything is read, so the product's defaults and ColunaPrecoCliente are left
  // untouched as well.
  if (!Calcula) return;
  const IcmsItem v = ValoresIcmsItem(Empresa, Codigo, Cliente, TipoMovimento, Aviso);
  // The distinction between none and zero ends here: a value that was not found is stored as 0,
  // replacing what the line held before.
  ExecutaSql(QStringLiteral("update vendadet set IcmsSubstituicao=") + n(v.IcmsSubstituicao.value_or(0)) +
                 QStringLiteral(",LucroPresumido=") + n(v.LucroPresumido.value_or(0)) + QStringLiteral(",Icms=") +
                 n(v.Icms.value_or(0)) + QStringLiteral(",mva=") + n(v.Mva.value_or(0)) +
                 QStringLiteral(",ReducaoBase=") + n(v.ReducaoBase.value_or(0)) +
                 QStringLiteral(" where recno=") + q(Recno),
             rede(), true);
}

QString TipoTributoItem(const QString& Empresa, const QString& SitTrib, LeituraFiscal* Leitura) {
  // The store's own row when it states a type, else the first row of the code,
  // of any store, that states one (the own row without one, written first,
  // would give it back blank); a Simples code typed without its origin ("201")
  // is the table's "0201", as for the item's other ICMS columns.
  const QString coluna = QStringLiteral("tipotributo");
  return tributoLido(coluna, Empresa, SitTrib, Leitura, coluna)[coluna];
}

// Picks its row in the same way as TipoTributoItem but by its own column, so the two values of one
// code may come from different stores' rows.
QString ModBcStItem(const QString& Empresa, const QString& SitTrib, LeituraFiscal* Leitura) {
  const QString coluna = QStringLiteral("modbcst");
  return tributoLido(coluna, Empresa, SitTrib, Leitura, coluna)[coluna];
}

bool TemServicoBahia(const QString& Empresa, const QString& Numero) {
  // The document's number tells the table: one containing "OS" in capitals is looked up in the
  // service order lines, any other in the sale lines.
  const QString itens = Numero.contains(QLatin1String("OS")) ? QStringLiteral("osdet") : QStringLiteral("vendadet");
  // The joins do the testing: a row comes back only if a line's product is a service of the same
  // company and that company's state is BA. One match is enough, hence the limit, and no match
  // gives an empty text and so false.
  return !valor(QStringLiteral("select estoque.codigo from ") + itens +
                QStringLiteral(" inner join estoque on estoque.empresa=") + itens +
                QStringLiteral(".empresa and estoque.codigo=") + itens +
                QStringLiteral(".codigo and estoque.tipoproduto='Serviço' inner join empresa on empresa.descricao=") +
                itens + QStringLiteral(".empresa and upper(trim(empresa.siglaestado))='BA' where ") + itens +
                QStringLiteral(".empresa=") + q(Empresa) + QStringLiteral(" and ") + itens +
                QStringLiteral(".numero=") + q(Numero) + QStringLiteral(" limit 1"))
              .isEmpty();
}
