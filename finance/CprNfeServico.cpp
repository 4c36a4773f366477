#include "finance/CprNfeServico.h"

#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/SessaoFinanceiro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

// The service of the code as the company's register holds it (its own row, else
// the row of no company); with Trava, read under a shared lock inside the
// caller's posting. False when the register holds no such row.
bool leServicoDaEmpresa(TZConnection* Rede, const QString& Codigo, const QString& Empresa, bool Trava,
                        ServicoNfse& Servico) {
  Servico = {};
  TZQuery e(Rede);
  AbreConsultaParametros(&e, Rede,
                         QStringLiteral("select recno,descricao,detalhada,iss,unidade,tributaria,classificacaofiscal,"
                                        "tipoproduto from estoque where codigo=:codigo") +
                             LinhaDaEmpresaSql() + (Trava ? QStringLiteral(" lock in share mode") : QString()),
                         {{QStringLiteral("codigo"), Codigo}, {QStringLiteral("empresa"), Empresa}});
  if (e.IsEmpty()) return false;
  const auto campo = [&e](const char* n) { return e.FieldByName(QLatin1String(n))->AsString(); };
  Servico.Codigo = Codigo;
  Servico.Descricao = campo("descricao");
  Servico.Detalhada = campo("detalhada");
  Servico.Iss = e.FieldByName(QStringLiteral("iss"))->AsFloat();
  Servico.Unidade = campo("unidade");
  Servico.Tributaria = campo("tributaria");
  Servico.Classificacao = campo("classificacaofiscal");
  Servico.TipoProduto = campo("tipoproduto");
  return true;
}

}  // namespace

QString LeServicoNfse(const SessaoFinanceiro& S, const QString& Empresa, ServicoNfse& Servico) {
  Servico = {};
  TZQuery c(S.Rede);
  AbreConsulta(&c, S.Rede, QStringLiteral("select CprNfeServicoCodigoServico from configveltrane limit 0,1"));
  const QString codigo = c.IsEmpty() ? QString() : c.Fields(0)->AsString().trimmed();
  if (codigo.isEmpty())
    return QStringLiteral(", não é possível gerar Nota Fiscal Eletrônica de serviço pois não foi configurado qual o "
                          "código do serviço que deve ser lançado, entre em configuração global opção Nota fiscal "
                          "eletrônica de serviço e defina o código e a descrição padrão que deve constar no RPS.");
  if (!leServicoDaEmpresa(S.Rede, codigo, Empresa, false, Servico))
    return QStringLiteral(", não é possível gerar Nota Fiscal Eletrônica de serviço pois não foi encontrado o serviço "
                          "configurado [") +
           codigo + QStringLiteral("] no cadastro de estoque !!!");
  return {};
}

QString OrdemServicoDaEntrada(const SessaoFinanceiro& S, qint64 Recno) {
  TZQuery q(S.Rede);
  AbreConsultaParametros(&q, S.Rede, QStringLiteral("select documentoauxiliar from recpag where recno=:recno"),
                         {{QStringLiteral("recno"), Recno}});
  const QString a = q.IsEmpty() ? QString() : q.Fields(0)->AsString().trimmed();
  return a.startsWith(QLatin1String("OS"), Qt::CaseInsensitive) ? a : QString();
}

QString RecusaOrdemServico(const QString& Documento, const QString& Grupo) {
  const QString g = Grupo.trimmed();
  if (g.isEmpty() || g.startsWith(QLatin1String("OS"), Qt::CaseInsensitive)) return {};
  return QStringLiteral(", o lançamento [") + Documento.trimmed() + QStringLiteral("] pertence ao grupo [") + g +
         QStringLiteral("] (transferência, rateio ou distribuição) e não pode ser ligado a uma ordem de serviço, "
                        "nada foi gerado !!!");
}

QString RecusaOrdemServico(const SessaoFinanceiro& S, qint64 Recno) {
  TZQuery q(S.Rede);
  AbreConsultaParametros(&q, S.Rede, QStringLiteral("select documento,documentoauxiliar from recpag where recno=:recno"),
                         {{QStringLiteral("recno"), Recno}});
  return q.IsEmpty() ? QString() : RecusaOrdemServico(q.Fields(0)->AsString(), q.Fields(1)->AsString());
}

ResultadoOrdemServico GeraOrdemServico(const SessaoFinanceiro& S, qint64 Recno, const ServicoNfse& Servico) {
  ResultadoOrdemServico r;
  // An order linked already is found by the posting too, on the entry's row
  // locked, with the company it stands under: a plain look here, without it,
  // gave the order another workstation made while the question waited with no
  // company, and so nothing to open.
  try {
    ExecutaLancamento(
        [&] {
          r.Numero.clear();
          r.Empresa.clear();
          TZQuery e(S.Rede);
          AbreConsultaParametros(&e, S.Rede,
                                 QStringLiteral("select empresa,cliente,documento,valorreal,valorprevisto,"
                                                "documentoauxiliar from recpag where recno=:recno for update"),
                                 {{QStringLiteral("recno"), Recno}});
          if (e.IsEmpty()) throw EDatabaseError(QStringLiteral("Lançamento não encontrado"));
          r.Empresa = e.Fields(0)->AsString();
          // Another workstation may have made the entry's order since it was
          // looked at: that one is the entry's, no second is made.
          if (const QString feita = e.Fields(5)->AsString().trimmed();
              feita.startsWith(QLatin1String("OS"), Qt::CaseInsensitive)) {
            r.Numero = feita;
            return;
          }
          // Nor is an entry another workstation tied to a group meanwhile
          // (apportioned it, paired it, distributed it) given one over its code.
          if (const QString recusa = RecusaOrdemServico(e.Fields(2)->AsString(), e.Fields(5)->AsString());
              !recusa.isEmpty())
            throw EDatabaseError(S.Apelido() + recusa);
          // The service as the entry's company, stored now, registers it: the one
          // read before the question was of the company the list showed, which
          // another workstation may have changed since (another company's ISS,
          // unit and description would go on the order), and its row may have been
          // deleted or changed there meanwhile.
          ServicoNfse servico;
          if (!leServicoDaEmpresa(S.Rede, Servico.Codigo, e.Fields(0)->AsString(), true, servico))
            throw EDatabaseError(QStringLiteral("o serviço configurado [") + Servico.Codigo +
                                 QStringLiteral("] não está no cadastro de estoque da empresa [") +
                                 e.Fields(0)->AsString() +
                                 QStringLiteral("] (excluído ou alterado em outra estação), nada foi gerado !!!"));
          const double real = e.Fields(3)->AsFloat();
          const Currency valor = ArredondaDinheiro(real > 0 ? real : e.Fields(4)->AsFloat());
          DadosMovimento m;
          m.Tabela = QStringLiteral("os");
          m.Empresa = e.Fields(0)->AsString();
          m.Maquina = S.Maquina;
          m.TipoContador = QStringLiteral("OS");
          m.Cliente = e.Fields(1)->AsString();
          m.Operador = m.Vendedor = S.Apelido();
          m.Total = valor;
          m.Tipo = QStringLiteral("0");
          m.Placa = e.Fields(2)->AsString();
          m.Conexao = S.Rede;
          m.Sorteio = SorteioFinanceiro(S);
          m.Log = AutorFinanceiro(S);
          QString numero;
          IncluiMovimento(m, numero);
          if (numero.isEmpty()) throw EDatabaseError(QStringLiteral("A ordem de serviço não foi gravada"));
          DadosItemMovimento i;
          i.Tabela = QStringLiteral("osdet");
          i.Numero = numero;
          i.Maquina = S.Maquina;
          i.Empresa = m.Empresa;
          i.Codigo = servico.Codigo;
          i.Descricao = servico.Descricao;
          i.Detalhada = servico.Detalhada;
          i.ClassificacaoFiscal = servico.Classificacao;
          i.SitTrib = servico.Tributaria;
          i.Unidade = servico.Unidade;
          i.Iss = servico.Iss;
          i.Tipo = servico.TipoProduto;
          i.Qtde = 1;
          i.PrecoVenda = i.Total = valor;
          i.MovimentaEstoque = QStringLiteral("N");
          QString item;
          IncluiItemMovimento(i, item);
          if (item.isEmpty()) throw EDatabaseError(QStringLiteral("O serviço da ordem não foi gravado"));
          ExecutaSqlLancamento(QStringLiteral("update recpag set documentoauxiliar=:numero where recno=:recno"),
                               {{QStringLiteral("numero"), numero}, {QStringLiteral("recno"), Recno}}, S.Rede);
          r.Numero = numero;
        },
        S.Rede);
  } catch (const EDatabaseError& e) {
    r.Numero.clear();
    r.Empresa.clear();
    r.Erro = e.Message();
  }
  return r;
}
