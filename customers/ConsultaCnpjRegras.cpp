/*
 * Runs the lookup against the alternative service and carries any source's DadosCnpj into a
 * register's record. ConsultaCnpjAlternativo builds the address, fetches the reply under a size
 * limit and leaves its reading to LeRespostaCnpj; both report failures through Erro with Ok left
 * false. TransfereDadosCnpj then fills the record without posting it. The ini functions share one
 * section, so the switch that is saved is the one read back.
 */
#include "customers/ConsultaCnpjRegras.h"

#include <nlohmann/json.hpp>

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "customers/RegistroSql.h"
#include "platform/KvBancoDataSet.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvHttpObtem.h"
#include "platform/KvIniMemoria.h"

namespace {
constexpr qsizetype kLimiteRespostaCnpj = 256 * 1024;
const QString kSecaoCnpj = QStringLiteral("consultarcnpj");
const QString kErroSecundario = QStringLiteral("Erro ao tentar o link secundário: ");

// A value of another type, such as a number or null, reads as empty like a missing key, since
// asking it for a string would throw.
QString textoJsonCnpj(const nlohmann::json& o, const char* chave) {
  const auto i = o.find(chave);
  if (i == o.end() || !i->is_string()) return QString();
  return QString::fromStdString(i->get<std::string>()).trimmed();
}
}  // namespace

ConfiguracaoCnpj LeConfiguracaoCnpj(const QString& ArquivoIni) {
  TKvIniMemoria ini;
  ini.LeArquivo(ArquivoIni);
  ConfiguracaoCnpj c;
  c.UsarAlternativo = ini.ReadBool(kSecaoCnpj, QStringLiteral("usarenderalternativo"), false);
  // Trimming makes a host of blanks count as absent in Disponivel.
  c.HostReceita = ini.ReadString(kSecaoCnpj, QStringLiteral("enderecoreceita"), QString()).trimmed();
  c.HostAlternativo = ini.ReadString(kSecaoCnpj, QStringLiteral("enderecoalternativo"), QString()).trimmed();
  return c;
}

bool GravaEnderecoAlternativo(const QString& ArquivoIni, bool Usar) {
  TKvIniMemoria ini;
  // The existing settings are loaded before the switch changes, so that writing the file back
  // keeps them.
  ini.LeArquivo(ArquivoIni);
  ini.WriteBool(kSecaoCnpj, QStringLiteral("usarenderalternativo"), Usar);
  return ini.GravaArquivo(ArquivoIni);
}

// Punctuation is stripped from the CNPJ because its slash would otherwise split the path:
// "12.345.678/0001-95" goes out as 12345678000195.
QString EnderecoConsultaCnpj(const QString& Host, const QString& Cnpj) {
  QString base = Host.trimmed();
  while (base.endsWith(u'/')) base.chop(1);
  if (!base.contains(QLatin1String("://"))) base = QStringLiteral("https://") + base;
  return base + QStringLiteral("/v1/cnpj/") + SoNumeros(Cnpj);
}

RespostaCnpj LeRespostaCnpj(const QByteArray& Corpo) {
  RespostaCnpj r;
  const QString invalida = kErroSecundario + QStringLiteral("\r\n") + QStringLiteral("resposta inválida do serviço");
  // Checked here too, so a body that came by another way than ConsultaCnpjAlternativo is also
  // refused before parsing; the limit is 262144 bytes.
  if (Corpo.size() > kLimiteRespostaCnpj) {
    r.Erro = invalida;
    return r;
  }
  // With exceptions turned off, malformed JSON gives a discarded value, tested next. The object
  // test must precede the key lookups, which expect an object.
  const nlohmann::json o = nlohmann::json::parse(Corpo.constData(), Corpo.constData() + Corpo.size(), nullptr, false);
  if (o.is_discarded() || !o.is_object()) {
    r.Erro = invalida;
    return r;
  }
  const QString status = textoJsonCnpj(o, "status");
  // Case is ignored, so "ok" passes. A missing status reads as empty and is refused, with the
  // service's message appended if it sent one.
  if (status.toUpper() != QLatin1String("OK")) {
    r.Erro = kErroSecundario + QStringLiteral("\r\n") + QStringLiteral("Status: ") + status + QStringLiteral("\r\n") +
             QStringLiteral("menssagem: ") + textoJsonCnpj(o, "message");
    return r;
  }
  DadosCnpj& d = r.Dados;
  d.Tipo = textoJsonCnpj(o, "tipo");
  d.RazaoSocial = textoJsonCnpj(o, "nome");
  d.Fantasia = textoJsonCnpj(o, "fantasia");
  d.Endereco = textoJsonCnpj(o, "logradouro");
  d.Numero = textoJsonCnpj(o, "numero");
  d.Complemento = textoJsonCnpj(o, "complemento");
  d.Bairro = textoJsonCnpj(o, "bairro");
  d.Cidade = textoJsonCnpj(o, "municipio");
  d.Uf = textoJsonCnpj(o, "uf");
  d.Cep = textoJsonCnpj(o, "cep");
  d.Situacao = textoJsonCnpj(o, "situacao");
  r.Ok = true;
  return r;
}

RespostaCnpj ConsultaCnpjAlternativo(const QString& Host, const QString& Cnpj, int TempoLimiteMs) {
  RespostaCnpj r;
  if (SoNumeros(Cnpj).isEmpty()) {
    r.Erro = QStringLiteral("O CNPJ deve ser informado para que seja realizada a consulta!");
    return r;
  }
  QByteArray corpo;
  // Transport exceptions become Erro, unlike in TKvConsultaCNPJ::Consulta, which throws. The text
  // decides the prefix: one that mentions "HTTP" gets the secondary-link heading, others are shown
  // as they are.
  try {
    corpo = kv::obtemHttp(EnderecoConsultaCnpj(Host, Cnpj), TempoLimiteMs, kLimiteRespostaCnpj);
  } catch (const std::exception& e) {
    const QString erro = QString::fromUtf8(e.what());
    r.Erro = erro.contains(QLatin1String("HTTP")) ? kErroSecundario + QStringLiteral("\r\n") + erro : erro;
    return r;
  }
  return LeRespostaCnpj(corpo);
}

// For example "12.345-678" reduces to 12345678 and gives "12345-678", while seven digits give "".
QString CepDoCnpj(const QString& Cep) {
  // Eight digits or no postcode: a blank one or one of another length is not
  // written as "-" or as the digits it happens to have.
  const QString d = SoNumeros(Cep);
  if (d.size() != 8) return QString();
  return d.left(5) + u'-' + d.mid(5, 3);
}

void TransfereDadosCnpj(TDataSet* R, const DadosCnpj& D, const QString& Tabela, TZConnection* Rede) {
  // Leaves before Edit, so data without a street do not even change the record's state.
  if (!R || D.Endereco.trimmed().isEmpty()) return;
  if (R->State() != dsEdit && R->State() != dsInsert) R->Edit();
  // A column the table lacks is skipped, which lets one routine serve registers with different
  // columns; likewise, vazio is false for a missing column.
  const auto poe = [R](const char* campo, const QString& valor) {
    if (TField* f = R->FindField(QString::fromLatin1(campo))) f->SetAsString(valor);
  };
  const auto vazio = [R](const char* campo) {
    TField* f = R->FindField(QString::fromLatin1(campo));
    return f && f->AsString().trimmed().isEmpty();
  };
  if (vazio("nome")) poe("nome", D.RazaoSocial.left(60));
  if (vazio("fantasia")) poe("fantasia", D.Fantasia.left(60));
  if (Tabela == QLatin1String("cliente")) poe("referencia", D.Complemento);
  // From here to the UF the answer replaces what the record held, even with an empty value, so
  // that old and new address parts are not mixed.
  poe("endereco", D.Endereco);
  poe("numero", D.Numero);
  poe("bairro", D.Bairro);
  poe("cidade", D.Cidade);
  poe("uf", D.Uf);
  // The record keeps its postcode when the answer gives none it can be.
  if (const QString cep = CepDoCnpj(D.Cep); !cep.isEmpty()) poe("cep", cep);
  // The name comes from the local state table by the bound UF.
  poe("estado", PrimeiroValorSql(Rede, QStringLiteral("select descricao from estado where codigo=:u limit 0,1"),
                                 {{QStringLiteral("u"), D.Uf}}));
}
