// The fixed text of the send and user-value blocks of the publisher federation items, in the
// container vocabulary of IEEE 1516 / 1516-2010 (`AttributeHandleValueMap`,
// `ParameterHandleValueMap`) and of HLA 1.3 (the RTI's pair sets). The slots take the item's
// and the class's ids and names (comment text, or escaped for a printf format).
#pragma once

namespace hlablockstpl {

// ---- the lines of one member of a user-value block ---------------------------------------------

constexpr const char kValueLine[] = R"(     value = intfc->getValue(@id@); // = @scope@.@name@
)";

constexpr const char kVerboseLine[] = R"(     if (GOTSTR(value)) printf("update @scope@.@name@ with: %s\n", value); 
)";

// The mapping line of an automatic value, which the mapping filters turn into the container call.
constexpr const char kAutomaticMapping[] = R"("@member@" <- (@type@) @value@;
)";

constexpr const char kGuardedValue[] = R"(     if (GOTSTR(value)) @call@
)";

constexpr const char kCannotConvert[] = R"(    // @type@ @var@ = cannot convert!
)";

constexpr const char kConvertedValue[] = R"(     @type@ @var@ = @converter@(value);
)";

constexpr const char kDataModelLine[] = R"(@indent@local = entity? (@model@*)entity->findDataModel("@modelName@"): NULL;
)";

// ---- the class comment and the calls that end a block --------------------------------------------

constexpr const char kClassComment[] = R"(@indent@// @path@
)";

constexpr const char kUpdateObject[] = R"(@indent@cv_amb->updateObject(@item@, @cls@, entity, attributes); // @name@
)";

constexpr const char kSendInteraction[] = R"(@indent@cv_amb->sendInteraction(@item@, @cls@, parameters);  // @name@
)";

constexpr const char kMonitor[] = R"(@indent@if (cv_rtc->doMonitor(EE_HLA)) traceIt(2);
)";

// ---- IEEE 1516 ---------------------------------------------------------------------------------

constexpr const char kSendAttributesOpen[] = R"(  { AttributeHandleValueMap attributes;
)";

constexpr const char kSendParametersOpen[] = R"(     { ParameterHandleValueMap parameters;
)";

constexpr const char kUserAttributesOpen[] = R"(   { AttributeHandleValueMap attributes;
)";

constexpr const char kUserParametersOpen[] = R"(   { ParameterHandleValueMap parameters;
)";

constexpr const char kBlockClose[] = R"(@indent@}
)";

// ---- HLA 1.3 -----------------------------------------------------------------------------------

constexpr const char kHla13AttributesOpen[] = R"(   { RTI::AttributeHandleValuePairSet* attributes = RTI::AttributeSetFactory().create(@count@);
)";

constexpr const char kHla13ParametersOpen[] = R"(@indent@{ RTI::ParameterHandleValuePairSet* parameters = RTI::ParameterSetFactory::create(@count@);
)";

constexpr const char kHla13SendMonitor[] = R"(       if (monitor) traceIt(2);
)";

constexpr const char kHla13DeleteSet[] = R"(@indent@delete @set@;
)";

}  // namespace hlablockstpl
